#include "model/input.h"

#include "model/numerals.h"
#include "model/utf8.h"

namespace nurukata::model {

namespace {

bool isFormatCharacter(char32_t c) {
    return c == 0x00AD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0000 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// U+FF61 .. U+FF9F in full width, in order.
constexpr std::u32string_view fullWidthKana =
    U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(fullWidthKana.size() == 0xFF9F - 0xFF61 + 1);

// The Kangxi radicals U+2F00 .. U+2FD5 as the ideographs they stand for, in order, as Unicode's
// compatibility mapping gives them. Text taken out of a PDF often has them in place of 一, 二,
// 十, 日 and 月: the fonts draw both alike.
constexpr std::u32string_view radicalIdeographs =
    U"一丨丶丿乙亅二亠人儿入八冂冖冫几凵刀力勹匕匚匸十卜卩厂厶又口囗土士夂夊夕大女子宀"
    U"寸小尢尸屮山巛工己巾干幺广廴廾弋弓彐彡彳心戈戶手支攴文斗斤方无日曰月木欠止歹殳毋"
    U"比毛氏气水火爪父爻爿片牙牛犬玄玉瓜瓦甘生用田疋疒癶白皮皿目矛矢石示禸禾穴立竹米糸"
    U"缶网羊羽老而耒耳聿肉臣自至臼舌舛舟艮色艸虍虫血行衣襾見角言谷豆豕豸貝赤走足身車辛"
    U"辰辵邑酉釆里金長門阜隶隹雨靑非面革韋韭音頁風飛食首香馬骨高髟鬥鬯鬲鬼魚鳥鹵鹿麥麻"
    U"黃黍黑黹黽鼎鼓鼠鼻齊齒龍龜龠";
static_assert(radicalIdeographs.size() == 0x2FD5 - 0x2F00 + 1);

}  // namespace

// In Unicode each voiced kana follows its base, the voiced one first.
char32_t withSoundMark(char32_t base, char32_t mark) {
    if (mark == U'゛' && base == U'ウ') return U'ヴ';
    constexpr std::u32string_view voiceable = U"カキクケコサシスセソタチツテトハヒフヘホ", semiVoiceable = U"ハヒフヘホ";
    if (mark == U'゛' && voiceable.find(base) != std::u32string_view::npos) return base + 1;
    if (mark == U'゜' && semiVoiceable.find(base) != std::u32string_view::npos) return base + 2;
    return 0;
}

namespace {

constexpr char32_t dropped = cleanedAway;
constexpr char32_t space = cleanedSpace;
static_assert(space > dropped, "the reader tells both from characters by one comparison");

// A character as the reader reads it; `dropped` for one that goes, `space` for a space.
char32_t cleaned(char32_t c) {
    // Most of what dates are made of: printable ASCII, and kana and kanji from 。 to U+FDFF.
    if ((c > 0x20 && c < 0x7F) || (c > 0x3000 && c < 0xFE00)) return c;
    // Full-width digits and half-width kana, common in dates, before the longer tests: no format
    // character or space lies in their ranges.
    if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
    if (c >= 0xFF61 && c <= 0xFF9F) return fullWidthKana[c - 0xFF61];
    if (c >= 0x2F00 && c <= 0x2FD5) return radicalIdeographs[c - 0x2F00];
    if (isSpace(c)) return space;
    if (isFormatCharacter(c)) return dropped;
    if ((c >= 0x2010 && c <= 0x2013) || c == 0x2212) return U'-';
    return c;
}

}  // namespace

char32_t cleanedCharacter(char32_t c) { return cleaned(c); }

namespace {

// Whether the spaces before `c` stand between two numerals, where they are kept as one.
bool apartBySpace(const CleanInput& out, char32_t c) {
    return isNumeralCharacter(c) && out.size > 0 && isNumeralCharacter(out.chars[out.size - 1]);
}

// Appends a character, or says that the text is longer than any date.
bool append(CleanInput& out, char32_t c) {
    if (out.size == CleanInput::capacity) {
        out.tooLong = true;
        return false;
    }
    out.chars[out.size++] = c;
    return true;
}

// Appends the characters at the front of `input` that cleaning keeps as they are, as long as
// they last and room remains: printable ASCII, and kana and kanji from 。 to U+FDFF, which is
// nearly all that dates are made of. None of them is a space, a sound mark or U+FFFD, so the
// tests that cleanInput makes of every other character have nothing to say of them.
// Returns: the bytes taken.
std::size_t appendPlainRun(std::string_view input, CleanInput& out) {
    std::size_t at = 0;
    while (at < input.size() && out.size < CleanInput::capacity) {
        const auto lead = static_cast<unsigned char>(input[at]);
        // Kana and kanji first, as most of a Japanese date is: E3..EF begin U+3000..U+FFFF, and
        // any two continuation bytes after them are well-formed.
        if (lead >= 0xE3 && lead <= 0xEF && lead != 0xED && input.size() - at >= 3) {
            const auto second = static_cast<unsigned char>(input[at + 1]), third = static_cast<unsigned char>(input[at + 2]);
            if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) break;
            const char32_t c = (lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F);
            if (c <= 0x3000 || c >= 0xFE00) break;
            out.chars[out.size++] = c;
            at += 3;
        } else if (lead > 0x20 && lead < 0x7F) {
            out.chars[out.size++] = lead;
            ++at;
        } else {
            break;
        }
    }
    return at;
}

}  // namespace

CleanInput cleanInput(std::string_view input) {
    CleanInput out;
    bool spaced = false;  // spaces stand between the last character kept and the next
    while (!input.empty()) {
        // Spaces before a character decide whether it is parted from the numeral before it.
        if (!spaced) {
            input.remove_prefix(appendPlainRun(input, out));
            if (input.empty()) break;
        }
        const utf8::Decoded d = utf8::decodeFirst(input);
        // U+FFFD given as its own three bytes is a character like any other; from anything else the
        // decoder gives it for bytes that are not UTF-8.
        if (d.c == utf8::replacement && input.substr(0, d.length) != "\xEF\xBF\xBD") out.malformed = true;
        const bool halfWidthMark = d.c == 0xFF9E || d.c == 0xFF9F;
        input.remove_prefix(d.length);
        const char32_t c = cleaned(d.c);
        if (c >= dropped) {  // or a space
            spaced = spaced || c == space;
            continue;
        }
        // Between two numerals spaces are one, which parts a number from the next (天文十三 九 廿三).
        if (spaced && apartBySpace(out, c) && !append(out, U' ')) break;
        spaced = false;
        // A half-width sound mark is a character of its own: it joins the kana before it.
        if (halfWidthMark && out.size > 0) {
            if (const char32_t joined = withSoundMark(out.chars[out.size - 1], c)) {
                out.chars[out.size - 1] = joined;
                continue;
            }
        }
        if (!append(out, c)) break;
    }
    return out;
}

std::string excerpt(std::u32string_view text, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const char32_t c = text[i];
        utf8::append(out, c < 0x20 || (c >= 0x7F && c < 0xA0) ? utf8::replacement : c);
    }
    if (text.size() > limit) out += "…";
    return out;
}

}  // namespace nurukata::model
