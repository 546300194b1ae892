// The model's text is UTF-8. A file another program wrote in an 8-bit code
// page (not valid UTF-8) is read as Windows-1252 and converted, so that an
// output never mixes encodings. One converter for every reader of the model.
#pragma once

// Length of the UTF-8 sequence that starts at text[0] within length bytes,
// or 0 when it is not well formed (overlong forms, surrogates and values
// beyond U+10FFFF are not).
int Utf8Length(const unsigned char* text, int length);

// Whether the length bytes at text are UTF-8 text throughout.
bool IsUtf8Text(const char* text, int length);

// The Unicode character Windows-1252 gives the byte c.
int Windows1252Code(unsigned char c);

// Bytes of the UTF-8 form of a character below U+10000.
int Utf8Size(int code);

// Makes UTF-8 text of the length bytes at raw in buffer (size bytes, size at
// least 1): raw itself when it is UTF-8, else raw read as Windows-1252. At
// most maxChars characters are kept, and only whole ones that fit before the
// terminator. Returns the bytes stored; *bConverted tells whether raw was
// read as Windows-1252.
int MakeUtf8Text(const char* raw, int length, char* buffer, int size,
                 int maxChars, bool* bConverted);
