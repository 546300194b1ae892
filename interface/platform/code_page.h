// The platform's 8-bit code page is UTF-8. A file that is not valid UTF-8 was
// written in the old programs' code page and is read as Windows-1252 (which
// Latin-1 files also read as). Shared by the interface's layer and the help
// viewer; it needs nothing but the C++ library.
#pragma once

// Makes the length bytes at text, in a buffer of size bytes, UTF-8 text in
// place and zero-terminates it: a leading byte-order mark is dropped, and
// text that is not UTF-8 is converted from Windows-1252.  Returns the new
// length, or -1 (text as it was) when the converted text and its terminator
// would not fit in size bytes.
int FileTextToUtf8(char* text, int length, int size);

// Whether the length bytes at text are UTF-8 text throughout.
bool TextIsUtf8(const char* text, int length);

// The first count bytes of UTF-8 text that hold at most maxChars whole
// characters: never a part of one.
int Utf8Prefix(const char* text, int count, int maxChars);
