#pragma once

// Why a reader gave no text when it was not simply that the file holds none.
enum class ImportRefusal {
    None,
    Protected,       // needs a password, or is encrypted
    ZipBomb,         // unpacks to far more than any script
    TooLarge,        // more bytes than the reader of its kind takes
    TooManyElements, // more elements than the reader may hold in memory
};
