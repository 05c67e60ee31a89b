#pragma once
// Decoding the few byte texts the core reads as text rather than keeping as
// bytes (language files): UTF-8 when the bytes are valid UTF-8, else
// Windows-1252, the code page the editor's files were written in before.
// And stylesheets in UTF-16 or UTF-32, read as UTF-8 and written back in
// their own form.

#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Every byte sequence converts. The five bytes Windows-1252 leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, as the editor's document decoding does.
std::string windows1252ToUtf8(std::string_view bytes);

// The reverse: characters Windows-1252 cannot hold become "?". The input is
// valid UTF-8.
std::string utf8ToWindows1252(std::string_view utf8);

// The bytes unchanged when they are valid UTF-8, else read as Windows-1252.
std::string utf8FromDetected(std::string_view bytes);

// The Unicode forms a stylesheet file may be in besides UTF-8, told by the
// byte-order mark it starts with.
enum class UnicodeForm { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// The form the mark at the start of `bytes` announces; Utf8 without one, and
// for bytes that are not whole code units of that form (kept as bytes).
UnicodeForm unicodeFormOf(std::string_view bytes);

// The text after the mark as UTF-8. A lone surrogate is kept as the three
// bytes of its code point, so that the way back restores it: a file in
// the form comes back byte for byte.
std::string utf8FromUnicodeForm(std::string_view bytes, UnicodeForm form);

// The way back: the mark, then the UTF-8 text in the form. A byte that
// starts no UTF-8 sequence becomes U+FFFD.
std::string unicodeFormFromUtf8(std::string_view utf8, UnicodeForm form);

// The longest prefix of at most `maxBytes` bytes that does not end inside a
// UTF-8 character.
std::string_view utf8Prefix(std::string_view utf8, std::size_t maxBytes);

} // namespace velmora
