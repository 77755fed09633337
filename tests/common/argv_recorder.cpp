// Stands in for an emulator: records its working folder and arguments, one per
// line, in the file named by KAVRA_RECORD_FILE, then waits KAVRA_SLEEP_MS
// milliseconds and exits with KAVRA_EXIT_CODE.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

int EnvNumber(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* recordFile = std::getenv("KAVRA_RECORD_FILE")) {
        const std::string temporary = std::string(recordFile) + ".part";
        {
            std::ofstream out(temporary, std::ios::binary);
            out << std::filesystem::current_path().string() << '\n';
            for (int i = 1; i < argc; ++i)
                out << argv[i] << '\n';
        }
        // Renamed into place so that a reader never sees half a record.
        std::filesystem::rename(temporary, recordFile);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(EnvNumber("KAVRA_SLEEP_MS")));
    return EnvNumber("KAVRA_EXIT_CODE");
}
