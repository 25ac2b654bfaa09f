// The code field: typed characters filtered and shown with a caret, the prompt while empty.
#include "screens/CodeFieldNode.h"

#include "app/DisplayConfig.h"
#include "app/StringManager.h"
#include "ui/Palette.h"

#include <algorithm>

namespace {
// Keeps a short puzzle code and draws it on a dark plate. The stored string is the state:
// insertion, erasure and clearing change it and then rewrite one label, which shows either the
// prompt or the text with a caret. The content size must be set before initialization, because the
// label's box and font size are taken from it there.
constexpr engine::Color3B kPlate{24, 30, 42};
constexpr engine::Color3B kPrompt{130, 136, 150};
constexpr float kTextSize = 0.4f; // of the field's height
constexpr float kFaceY = 0.55f;
// Shown after the typed text: where the next character goes.
constexpr const char* kCaret = "_";

bool isCodeCharacter(char c)
{
    // Bytes of a multi-byte UTF-8 character match none of these ranges, so the text stays one byte
    // per character and erase() can pop a single byte.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == ' ';
}
} // namespace

engine::RefPtr<CodeFieldNode> CodeFieldNode::create()
{
    auto field = engine::makeRef<CodeFieldNode>();
    return field->initWithSpriteFrameName("button_messagebox.png") ? field : nullptr;
}

void CodeFieldNode::onInitialize(const std::string& prompt)
{
    prompt_ = prompt;
    setColor(kPlate);
    const engine::Size& size = getContentSize();
    auto label = engine::Label::createWithTTF("", StringManager::getInstance()->getFont(),
                                              std::max(kTextSize * size.height, kMinimumFontSize), size,
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0.5f * size.width, kFaceY * size.height);
    addChild(label);
    label_ = label.get();
    onUpdateLabel();
}

bool CodeFieldNode::insert(const std::string& text)
{
    const size_t before = text_.size();
    for (char c : text) {
        // Only kept characters count towards the limit: "ab#1" adds "AB1", and whatever follows
        // the sixteenth is dropped.
        if (text_.size() == kMaxLength) break;
        // Codes read the same in either case; the field shows them as printed.
        if (isCodeCharacter(c)) text_ += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (text_.size() == before) return false;
    onUpdateLabel();
    return true;
}

bool CodeFieldNode::erase()
{
    if (text_.empty()) return false;
    text_.pop_back();
    onUpdateLabel();
    return true;
}

void CodeFieldNode::clear()
{
    text_.clear();
    onUpdateLabel();
}

void CodeFieldNode::onUpdateLabel()
{
    // Without a label the text is still kept and edited; only the drawing is skipped.
    if (!label_) return;
    if (text_.empty()) {
        label_->setString(prompt_);
        label_->setColor(kPrompt);
    } else {
        label_->setString(text_ + kCaret);
        label_->setColor(palette::kWhite);
    }
}
