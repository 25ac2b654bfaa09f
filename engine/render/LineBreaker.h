// Splits a paragraph into lines that fit a width, at the places the Unicode line-breaking rules
// allow (libunibreak; in the browser, the page's "linebreak" package), tailored for the game's
// texts: Korean breaks between words only, a run of numbers such as "1, 2, 3" stays on one line,
// a word too long for any line is hyphenated, and the last line is never one word alone while
// the line above can give it another.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class LineBreaker {
  public:
    // The width of a piece of text as it will be drawn, in the same unit as the line width.
    using Measure = std::function<float(const std::string&)>;

    // The lines of one paragraph (a text without '\n'), at most maxWidth wide where anything can
    // be: every line holds at least one code point. Spaces at a break are dropped; leading spaces
    // of the paragraph stay as its indent. maxWidth <= 0: the paragraph is one line.
    static std::vector<std::string> wrap(const std::string& paragraph, float maxWidth,
                                         const Measure& measure);
};

} // namespace engine
