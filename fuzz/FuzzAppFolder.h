#pragma once

#include "files/TextFile.h"
#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

// The readers under test read each input from memory. The writers, which take
// paths, write into one temporary application folder per fuzzing process.
struct FuzzAppFolder {
    QTemporaryDir dir;
    kavra::SilentPrompter prompter;
    kavra::PosixPlatform platform;

    static FuzzAppFolder& Instance()
    {
        static FuzzAppFolder folder;
        return folder;
    }

    // A fresh context each time, so that no input sees what an earlier one left.
    std::unique_ptr<kavra::AppContext> Context()
    {
        auto context = std::make_unique<kavra::AppContext>(dir.path(), prompter, platform);
        context->catalogue.gstrDisplayTypes = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        context->catalogue.gstrColourTypes = context->catalogue.gstrDisplayTypes;
        return context;
    }
};

// The input as an open device.
inline std::unique_ptr<QBuffer> InputDevice(const uint8_t* data, size_t size)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

inline std::unique_ptr<QBuffer> InputDevice(const QByteArray& bytes)
{
    return InputDevice(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

// A fault the fuzzer must report: libFuzzer stops on abort.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

inline void Require(const kavra::FileWrite& written)
{
    Require(written.ok());
}
