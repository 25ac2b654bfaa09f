// Puzzle codes: one character for the offer, the seed in base 32, one check character.
#include "generator/PuzzleCode.h"

#include "generator/PuzzleMaker.h"

#include <cctype>

namespace {

// Crockford's base 32: no I, L, O or U, so nothing reads as another character.
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Must match the number of characters in kAlphabet, since it bounds the search in valueOf and the
// digits encode picks.
constexpr int kBase = 32;

int valueOf(char c)
{
    // Knows upper case only, so decode folds case and look-alikes first. checkValue needs a body
    // with no -1 in it.
    for (int i = 0; i < kBase; ++i)
        if (kAlphabet[i] == c) return i;
    return -1;
}

// Luhn's check in base 32: every single changed character and nearly every swap of two neighbours
// changes it.
int checkValue(const std::string& body)
{
    int sum = 0;
    bool doubled = true;
    for (size_t i = body.size(); i-- > 0;) {
        // Works from the right, doubling the last character and every second one before it, then
        // adds the two base 32 digits of the result. For "0G", G is 16, doubled to 32, which
        // counts as 1 + 0. The sum is 1 and the check value 31, so the code is "0GZ".
        int addend = valueOf(body[i]) * (doubled ? 2 : 1);
        addend = addend / kBase + addend % kBase;
        sum += addend;
        doubled = !doubled;
    }
    return (kBase - sum % kBase) % kBase;
}

} // namespace

std::string PuzzleCode::encode(const PuzzleRequest& request)
{
    const int offer = PuzzleMaker::getOfferIndex(request);
    // The offer has to fit in one character, hence the bound of kBase.
    if (offer < 0 || offer >= kBase || request.seed > PuzzleRequest::kSeedMask) return "";
    std::string seed;
    uint64_t rest = request.seed;
    // Runs at least once, so seed 0 still writes a "0" and the shortest code has three characters.
    // Digits come out lowest first and go in at the front: 40 gives 8, then 1, making "18".
    do {
        seed.insert(seed.begin(), kAlphabet[rest % kBase]);
        rest /= kBase;
    } while (rest > 0);
    std::string body = std::string(1, kAlphabet[offer]) + seed;
    return body + kAlphabet[checkValue(body)];
}

bool PuzzleCode::decode(const std::string& code, PuzzleRequest* request, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = "puzzle code '" + code + "' " + why;
        return false;
    };
    std::string text;
    for (char raw : code) {
        if (raw == ' ' || raw == '-') continue;
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        // Has to precede valueOf, which would reject these letters.
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        if (valueOf(c) < 0) {
            const bool printable = std::isprint(static_cast<unsigned char>(raw)) != 0;
            return fail(printable ? std::string("has '") + raw + "', which no code holds"
                                  : "has a character no code holds");
        }
        text += c;
    }
    if (text.size() < 3) return fail("is too short (codes have 3 to 12 characters)");
    if (text.size() > static_cast<size_t>(kMaxLength))
        return fail("is too long (codes have 3 to 12 characters)");
    const std::string body = text.substr(0, text.size() - 1);
    // Tested before the offer is looked up, so a typing slip is not reported as an unknown puzzle.
    if (valueOf(text.back()) != checkValue(body)) return fail("does not check out: a character is mistyped");
    PuzzleRequest made;
    if (!PuzzleMaker::getOffer(valueOf(body[0]), &made))
        return fail("names a puzzle this version cannot make");
    // The length limit leaves at most ten digits of five bits, so the seed stays within 50 bits
    // and cannot overflow.
    uint64_t seed = 0;
    for (size_t i = 1; i < body.size(); ++i)
        seed = seed * kBase + static_cast<uint64_t>(valueOf(body[i]));
    made.seed = seed;
    *request = made;
    return true;
}
