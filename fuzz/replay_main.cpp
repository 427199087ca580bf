// Runs the inputs of a fuzz target once each, without libFuzzer, so that an ordinary build
// (any compiler, with or without sanitizers) keeps the target compiling and replays its
// corpus and every crash kept in it.
//
//   fuzz_template_replay fuzz/corpus/template          every file of a folder
//   fuzz_template_replay crash-1234 other-input        single files
//
// Exits non-zero when an argument cannot be read or no input at all was found; a fault in
// the target itself aborts the process.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<char>* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool Replay(const std::filesystem::path& path) {
    std::vector<char> bytes;
    if (!ReadFile(path, &bytes)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    int replayed = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(arg, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
            if (ec) {
                std::fprintf(stderr, "cannot list %s: %s\n", arg.c_str(), ec.message().c_str());
                ok = false;
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                std::fprintf(stderr, "replaying %s\n", file.c_str());
                if (Replay(file))
                    ++replayed;
                else
                    ok = false;
            }
        } else if (Replay(arg)) {
            ++replayed;
        } else {
            ok = false;
        }
    }
    std::fprintf(stderr, "%d input(s) replayed\n", replayed);
    if (replayed == 0) {
        std::fprintf(stderr, "no input found\n");
        return 1;
    }
    return ok ? 0 : 1;
}
