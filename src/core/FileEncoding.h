// The encodings, scrambling switch and open modes shared by the text file
// classes, with the values they are stored as.
#pragma once

enum Encoding { kEncodingNone = 0, kEncoding8Bit = 1, kEncodingUCS2 = 2, kEncodingUTF8 = 3 };
enum Encryption { kEncryptionOff = 0, kEncryptionOn = 1 };
enum OpenMode { kModeText = 0, kModeBinary = 1 };
