// A stand-in for a program that the window starts, in the Windows tests: it appends to the file
// that NANAKAMADO_RECORD names the command line it was started with (UTF-8, then a line feed) and
// then the bytes of the file that its last argument names.
#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();  // the terminating zero
    return bytes;
}

}  // namespace

int main() {
    const wchar_t* line = GetCommandLineW();
    wchar_t record[32768];
    if (GetEnvironmentVariableW(L"NANAKAMADO_RECORD", record, 32768) == 0) return 2;
    std::FILE* out = _wfopen(record, L"ab");
    if (out == nullptr) return 2;
    const std::string shown = Utf8(line) + '\n';
    std::fwrite(shown.data(), 1, shown.size(), out);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(line, &count);
    if (arguments != nullptr && count > 1) {
        if (std::FILE* in = _wfopen(arguments[count - 1], L"rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) std::fwrite(buffer, 1, n, out);
            std::fclose(in);
        }
    }
    LocalFree(arguments);
    return std::fclose(out) == 0 ? 0 : 2;
}
