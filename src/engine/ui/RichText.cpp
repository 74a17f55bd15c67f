// The rich-text tag parser. Each kind of tag keeps its own stack, so
// <b><size=20>x</b>y</size> closes what its own kind opened. Must not throw
// on any input: anything it cannot read is text.
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace engine {

namespace {

// Turns marked-up text into runs of equal style, and reads colours given as names or hex digits.
// Parser::run() walks the markup once and offers each bracketed piece to applyTag(), which changes
// the count of open bold tags or the size and colour stacks. Other characters go through append()
// with the style that current() builds from that state. A tag left open lasts to the end of the
// text.
struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The names rich text accepts, with their usual values.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},     {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},      {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},      {"gray", 0x808080},    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF},   {"maroon", 0x800000},  {"navy", 0x000080},     {"olive", 0x808000},
    {"orange", 0xFFA500},    {"purple", 0x800080},  {"red", 0xFF0000},      {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Empty input gives 0 and more than eight digits would lose the high bits, so parseColor() checks
// the length first.
std::optional<std::uint32_t> parseHex(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                   ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                   ? c - 'A' + 10
                                                                 : -1;
        if (d < 0) return std::nullopt;
        value = value * 16 + std::uint32_t(d);
    }
    return value;
}

Vec4 fromRgba(std::uint32_t rgba) {
    return Vec4(float((rgba >> 24) & 0xFF), float((rgba >> 16) & 0xFF), float((rgba >> 8) & 0xFF),
                float(rgba & 0xFF)) /
           255.0f;
}

// The whole text must be a number from 1 to 1000: "20" passes, while "20px", "+20" and " 20" do
// not.
std::optional<int> parseSize(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0 || value > 1000) return std::nullopt;
    return value;
}

class Parser {
public:
    explicit Parser(const TextStyle& base) : base_(base) {}

    std::vector<TextRun> run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            const std::size_t close = markup[i] == '<' ? markup.find('>', i) : std::string_view::npos;
            if (close != std::string_view::npos && applyTag(markup.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            // A refused tag gives up only its '<', and reading goes on right after it: in "<<b>x"
            // the first '<' is text and "<b>" still opens bold.
            append(markup.substr(i, 1));
            ++i;
        }
        return std::move(runs_);
    }

private:
    TextStyle current() const {
        TextStyle style = base_;
        if (!sizes_.empty()) style.size = sizes_.back();
        // Tags can only add bold: a bold base style stays bold after the closing tag.
        if (bold_ > 0) style.bold = true;
        if (!colors_.empty()) style.color = colors_.back();
        return style;
    }

    // Text arrives byte by byte; bytes of equal style join the last run, which keeps multi-byte
    // characters whole and makes "a<b></b>c" the single run "ac".
    void append(std::string_view text) {
        const TextStyle style = current();
        if (!runs_.empty() && runs_.back().style == style) runs_.back().text += text;
        else runs_.push_back(TextRun{std::string(text), style});
    }

    // Applies the tag inside < >; false when it is not a tag we read.
    bool applyTag(std::string_view tag) {
        // Tag names must match exactly, so "B" is left as text, although colour names ignore case.
        if (tag == "b") {
            ++bold_;
            return true;
        }
        if (tag == "/b") {
            // A closing tag with nothing open answers false and so shows up as text.
            if (bold_ == 0) return false;
            --bold_;
            return true;
        }
        if (tag == "/size") return popIfAny(sizes_);
        if (tag == "/color") return popIfAny(colors_);
        if (tag.substr(0, 5) == "size=") {
            const auto size = parseSize(unquoted(tag.substr(5)));
            // A bad size pushes nothing, so its closing tag ends an outer size if one is open, or
            // else shows as text.
            if (size) sizes_.push_back(*size);
            return size.has_value();
        }
        if (tag.substr(0, 6) == "color=") {
            const auto color = parseColor(unquoted(tag.substr(6)));
            if (color) colors_.push_back(*color);
            return color.has_value();
        }
        return false;
    }

    static std::string_view unquoted(std::string_view value) {
        // Quotes come off only as a matching pair; the length test keeps a lone quote from
        // counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            return value.substr(1, value.size() - 2);
        return value;
    }

    template <class T>
    static bool popIfAny(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    TextStyle base_;
    std::vector<int> sizes_;
    std::vector<Vec4> colors_;
    int bold_ = 0;
    std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Vec4> parseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        const auto value = parseHex(digits);
        if (!value) return std::nullopt;
        // Six digits get full alpha: #FF8000 becomes 0xFF8000FF, about (1, 0.502, 0, 1). Eight
        // digits already end in their alpha.
        return fromRgba(digits.size() == 6 ? (*value << 8) | 0xFFu : *value);
    }
    for (const NamedColor& named : kNamedColors)
        if (equalsIgnoringCase(named.name, text)) return fromRgba((named.rgb << 8) | 0xFFu);
    return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view markup, const TextStyle& base) {
    return Parser(base).run(markup);
}

std::vector<TextRun> plainText(std::string_view text, const TextStyle& base) {
    // Empty text gives no runs, just as parseRichText() does for empty markup.
    if (text.empty()) return {};
    return {TextRun{std::string(text), base}};
}

}  // namespace engine
