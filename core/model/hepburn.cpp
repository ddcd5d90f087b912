#include "model/hepburn.h"

#include "model/utf8.h"

namespace nurukata::model::hepburn {

namespace {

struct Kana {
    char32_t kana;
    std::u32string_view latin;
};

// The syllables of modified Hepburn, for the kana that era readings are written with.
constexpr Kana syllables[] = {
    {U'ア', U"a"},   {U'イ', U"i"},   {U'ウ', U"u"},   {U'エ', U"e"},  {U'オ', U"o"},  {U'カ', U"ka"}, {U'キ', U"ki"},  {U'ク', U"ku"},
    {U'ケ', U"ke"},  {U'コ', U"ko"},  {U'ガ', U"ga"},  {U'ギ', U"gi"}, {U'グ', U"gu"}, {U'ゲ', U"ge"}, {U'ゴ', U"go"},  {U'サ', U"sa"},
    {U'シ', U"shi"}, {U'ス', U"su"},  {U'セ', U"se"},  {U'ソ', U"so"}, {U'ザ', U"za"}, {U'ジ', U"ji"}, {U'ズ', U"zu"},  {U'ゼ', U"ze"},
    {U'ゾ', U"zo"},  {U'タ', U"ta"},  {U'チ', U"chi"}, {U'ツ', U"tsu"}, {U'テ', U"te"}, {U'ト', U"to"}, {U'ダ', U"da"}, {U'ヂ', U"ji"},
    {U'ヅ', U"zu"},  {U'デ', U"de"},  {U'ド', U"do"},  {U'ナ', U"na"}, {U'ニ', U"ni"}, {U'ヌ', U"nu"}, {U'ネ', U"ne"},  {U'ノ', U"no"},
    {U'ハ', U"ha"},  {U'ヒ', U"hi"},  {U'フ', U"fu"},  {U'ヘ', U"he"}, {U'ホ', U"ho"}, {U'バ', U"ba"}, {U'ビ', U"bi"},  {U'ブ', U"bu"},
    {U'ベ', U"be"},  {U'ボ', U"bo"},  {U'パ', U"pa"},  {U'ピ', U"pi"}, {U'プ', U"pu"}, {U'ペ', U"pe"}, {U'ポ', U"po"},  {U'マ', U"ma"},
    {U'ミ', U"mi"},  {U'ム', U"mu"},  {U'メ', U"me"},  {U'モ', U"mo"}, {U'ヤ', U"ya"}, {U'ユ', U"yu"}, {U'ヨ', U"yo"},  {U'ラ', U"ra"},
    {U'リ', U"ri"},  {U'ル', U"ru"},  {U'レ', U"re"},  {U'ロ', U"ro"}, {U'ワ', U"wa"}, {U'ヰ', U"i"},  {U'ヱ', U"e"},   {U'ヲ', U"o"},
};

std::u32string_view syllableOf(char32_t kana) {
    for (const Kana& k : syllables)
        if (k.kana == kana) return k.latin;
    return {};
}

// The small ャ, ュ, ョ: the vowel they give the syllable before them.
char32_t smallVowel(char32_t kana) { return kana == U'ャ' ? U'a' : kana == U'ュ' ? U'u' : kana == U'ョ' ? U'o' : 0; }

// キ + ョ: kyo; シ, チ, ジ + ョ: sho, cho, jo.
std::u32string joined(std::u32string_view syllable, char32_t vowel) {
    std::u32string base(syllable.substr(0, syllable.size() - 1));
    if (base != U"sh" && base != U"ch" && base != U"j") base += U'y';
    return base + vowel;
}

// The vowel with a macron, for a long vowel.
char32_t withMacron(char32_t vowel) {
    switch (vowel) {
        case U'a': return U'ā';
        case U'e': return U'ē';
        case U'i': return U'ī';
        case U'o': return U'ō';
        case U'u': return U'ū';
        default: return vowel;
    }
}

// True when `next` lengthens a syllable that ends in `vowel`: オウ, オオ, ウウ, アア, エエ.
bool lengthens(char32_t vowel, char32_t next) {
    return (vowel == U'o' && (next == U'ウ' || next == U'オ')) || (vowel == U'u' && next == U'ウ') || (vowel == U'a' && next == U'ア') ||
           (vowel == U'e' && next == U'エ');
}

bool isVowelOrY(char32_t kana) { return std::u32string_view(U"アイウエオヤユヨ").find(kana) != std::u32string_view::npos; }

// The plain letter of a letter as a name in Latin letters may be typed: lowercase, without its mark.
char32_t plainLetter(char32_t c) {
    constexpr std::u32string_view marked = U"āēīōūĀĒĪŌŪâêîôûÂÊÎÔÛ", plain = U"aeiouaeiouaeiouaeiou";
    if (const auto at = marked.find(c); at != std::u32string_view::npos) return plain[at];
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

// The capital of a lowercase letter, with its macron.
char32_t capital(char32_t c) {
    constexpr std::u32string_view small = U"āēīōū", capitals = U"ĀĒĪŌŪ";
    if (const auto at = small.find(c); at != std::u32string_view::npos) return capitals[at];
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

}  // namespace

bool isApostropheOrHyphen(char32_t c) { return c == U'\'' || c == U'’' || c == U'ʼ' || c == U'-'; }

std::string romanized(std::u32string_view katakana) {
    std::u32string out;
    bool doubled = false;  // after ッ
    for (std::size_t i = 0; i < katakana.size(); ++i) {
        const char32_t kana = katakana[i], next = i + 1 < katakana.size() ? katakana[i + 1] : 0;
        if (kana == U'ッ') {
            doubled = true;
            continue;
        }
        if (kana == U'ン') {
            out += isVowelOrY(next) ? U"n'" : U"n";
            continue;
        }
        if (kana == U'ー') {
            if (!out.empty()) out.back() = withMacron(out.back());
            continue;
        }
        std::u32string syllable(syllableOf(kana));
        if (syllable.empty()) continue;
        if (const char32_t vowel = smallVowel(next); vowel != 0) {
            syllable = joined(syllable, vowel);
            ++i;
        }
        if (doubled) syllable.insert(0, 1, syllable.starts_with(U"ch") ? U't' : syllable.front());
        doubled = false;
        if (i + 1 < katakana.size() && lengthens(syllable.back(), katakana[i + 1])) {
            syllable.back() = withMacron(syllable.back());
            ++i;
        }
        out += syllable;
    }
    if (!out.empty()) out.front() = capital(out.front());
    return utf8::encode(out);
}

bool isLatinLetter(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    // The marked vowels lie in U+00C2 .. U+016B; kana and kanji, most of what is read, far above.
    return c >= 0xC2 && c <= 0x16B && plainLetter(c) != c;
}

std::u32string folded(std::u32string_view latin) {
    std::u32string letters;
    for (const char32_t c : latin)
        if (!isApostropheOrHyphen(c)) letters += plainLetter(c);
    std::u32string out;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char32_t c = letters[i], next = i + 1 < letters.size() ? letters[i + 1] : 0;
        // A long vowel spelt out is one vowel, as its macron is dropped.
        if ((c == U'o' || c == U'u') && next == U'u') ++i;
        out += c == U'm' && (next == U'b' || next == U'm' || next == U'p') ? U'n' : c;
    }
    return out;
}

std::size_t nameLength(std::u32string_view text) {
    std::size_t length = 0;
    while (length < text.size()) {
        if (isLatinLetter(text[length])) {
            ++length;
        } else if (length > 0 && isApostropheOrHyphen(text[length]) && length + 1 < text.size() && isLatinLetter(text[length + 1])) {
            length += 2;
        } else {
            break;
        }
    }
    return length;
}

}  // namespace nurukata::model::hepburn
