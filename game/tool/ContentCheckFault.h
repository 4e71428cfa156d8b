#pragma once

#include <string>

/// One fault the content check found: the file, the JSON pointer of the object or field at
/// fault inside it ("" for the whole file) and what is wrong.
struct ContentCheckFault {
    std::string file;
    std::string path;
    std::string message;

    /// "file: /json/path: message" (the path left out when it is the whole file), the form of
    /// the loader's own errors.
    std::string Line() const {
        return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
    }
};
