// Runs the machine's own Linux programs from a test under Wine: the independent judges (qpdf,
// pdfsig, pdftoppm, openssl) and the sandbox.

#pragma once

#include "tests/support/files.h"

#include <string>
#include <vector>

namespace test {

struct NativeResult {
    int status;
    // Standard output and standard error together.
    std::string output;
};

// The file's name as Linux programs know it.
std::string NativePath(const Path& file);

// Waits for the program, which is looked up on PATH. Windows' environment is not passed on.
NativeResult RunNative(const std::vector<std::string>& command);

// Whether `qpdf` opens the file, and finds nothing wrong in it, with that password.
bool QpdfOpens(const Path& file, const std::string& password = {});

// Starts the program and leaves it running. It must see to its own end.
void StartNative(const std::vector<std::string>& command, const Path& outputFile);

} // namespace test
