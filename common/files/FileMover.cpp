#include "files/FileMover.h"

#include "files/DriveCheck.h"
#include "prompts/Prompter.h"

#include <QFile>
#include <QUuid>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavra {

namespace fs = std::filesystem;

namespace {

constexpr size_t kBlockSize = 1 << 20;

fs::path ToPath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

MoveResult ResultOf(const std::error_code& error)
{
    if (!error)
        return MoveResult::Done;
    switch (error.default_error_condition().value()) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return MoveResult::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ETXTBSY:
        return MoveResult::AccessError;
    default:
        return MoveResult::OtherError;
    }
}

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return m_fd; }
    // Closing can report a delayed write error (NFS, quotas).
    std::error_code close()
    {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0 ? std::error_code() : LastError();
    }

private:
    int m_fd;
};

std::error_code WriteAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return LastError();
        data += written;
        size -= written;
    }
    return {};
}

// Copies the bytes here rather than with std::filesystem::copy_file, which
// reports a full disk as a plain I/O error.
std::error_code CopyBytes(const fs::path& source, const fs::path& destination)
{
    FileHandle in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0)
        return LastError();
    FileHandle out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 07777));
    if (out.get() < 0)
        return LastError();
    const auto block = std::make_unique<char[]>(kBlockSize);
    for (;;) {
        const ssize_t got = ::read(in.get(), block.get(), kBlockSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return LastError();
        if (got == 0)
            return out.close();
        if (const std::error_code error = WriteAll(out.get(), block.get(), got))
            return error;
    }
}

// Copies to a temporary file beside the destination and renames it over the
// destination at the end, so that no half-written destination is left behind.
std::error_code CopyReplacing(const fs::path& source, const fs::path& destination)
{
    fs::path temporary = destination;
    temporary += ".kavra-" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
    std::error_code error = CopyBytes(source, temporary);
    if (!error)
        fs::rename(temporary, destination, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return error;
}

std::error_code MoveReplacing(const fs::path& source, const fs::path& destination)
{
    std::error_code error;
    fs::rename(source, destination, error);
    if (error != std::errc::cross_device_link)
        return error;
    error = CopyReplacing(source, destination);
    if (!error)
        fs::remove(source, error);
    return error;
}

} // namespace

MoveResult MoveOrCopyFile(const QString& source, const QString& destination, bool copy, bool overwrite,
                          const Platform& platform)
{
    if (source.isEmpty() || destination.isEmpty())
        return MoveResult::EmptyPath;
    SilentPrompter noPrompt;
    if (!DriveCheck(source, false, platform, noPrompt))
        return MoveResult::DriveNotReady;
    const fs::path from = ToPath(source);
    const fs::path to = ToPath(destination);
    std::error_code error;
    const fs::file_status status = fs::status(from, error);
    if (!fs::exists(status))
        return MoveResult::SourceMissing;
    if (fs::exists(fs::symlink_status(to, error)) && !overwrite)
        return MoveResult::DestinationExists;
    if (!fs::is_regular_file(status))
        return copy ? MoveResult::AccessError : MoveResult::NotPlainFile;
    return ResultOf(copy ? CopyReplacing(from, to) : MoveReplacing(from, to));
}

} // namespace kavra
