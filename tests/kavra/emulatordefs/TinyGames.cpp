#include "TinyGames.h"

#include <QtEndian>

namespace kavra::test::TinyGames {

namespace {

void Put(QByteArray& bytes, qsizetype at, std::initializer_list<unsigned char> values)
{
    for (const unsigned char value : values)
        bytes[at++] = char(value);
}

void PutLe16(QByteArray& bytes, qsizetype at, quint16 value)
{
    Put(bytes, at, {quint8(value), quint8(value >> 8)});
}

void PutLe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void PutBe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

} // namespace

QByteArray Nes()
{
    QByteArray rom(16 + 16384 + 8192, '\0');
    Put(rom, 0, {'N', 'E', 'S', 0x1A, 1, 1});
    const qsizetype prg = 16; // mapped at $C000 (and mirrored at $8000)
    Put(rom, prg, {0x78, 0x4C, 0x01, 0xC0}); // SEI; JMP $C001
    for (qsizetype vector = prg + 0x3FFA; vector < prg + 0x4000; vector += 2)
        PutLe16(rom, vector, 0xC000);
    return rom;
}

QByteArray Atari2600()
{
    QByteArray rom(4096, '\0');
    Put(rom, 0, {0x78, 0x4C, 0x01, 0xF0}); // SEI; JMP $F001
    PutLe16(rom, 0xFFC, 0xF000);
    PutLe16(rom, 0xFFE, 0xF000);
    return rom;
}

QByteArray GameBoy()
{
    QByteArray rom(32768, '\0');
    Put(rom, 0x100, {0x00, 0xC3, 0x50, 0x01}); // NOP; JP $0150
    const QByteArray title("KAVRA TEST");
    rom.replace(0x134, title.size(), title);
    quint8 check = 0;
    for (qsizetype i = 0x134; i <= 0x14C; ++i)
        check = quint8(check - quint8(rom[i]) - 1);
    rom[0x14D] = char(check);
    Put(rom, 0x150, {0x18, 0xFE}); // JR -2
    return rom;
}

QByteArray GameBoyAdvance()
{
    QByteArray rom(1024, '\0');
    PutLe32(rom, 0, 0xEA00002E); // B 0xC0
    const QByteArray title("KAVRATEST");
    rom.replace(0xA0, title.size(), title);
    rom[0xB2] = char(0x96);
    quint8 check = 0;
    for (qsizetype i = 0xA0; i <= 0xBC; ++i)
        check = quint8(check - quint8(rom[i]));
    rom[0xBD] = char(quint8(check - 0x19));
    PutLe32(rom, 0xC0, 0xEAFFFFFE); // B .
    return rom;
}

QByteArray DosCom()
{
    return QByteArray("\xEB\xFE", 2); // JMP $
}

QByteArray Msx()
{
    QByteArray rom(16384, '\0');
    Put(rom, 0, {'A', 'B'});
    PutLe16(rom, 2, 0x4010); // the cartridge is at $4000
    Put(rom, 0x10, {0xF3, 0x18, 0xFE}); // DI; JR -2
    return rom;
}

QByteArray SpectrumSna()
{
    QByteArray snapshot(27 + 49152, '\0');
    PutLe16(snapshot, 23, 0x8000); // SP; the program counter is popped from it
    snapshot[25] = 1;              // interrupt mode
    snapshot[26] = 7;              // border
    const qsizetype ram = 27 - 0x4000;
    PutLe16(snapshot, ram + 0x8000, 0x8002);
    Put(snapshot, ram + 0x8002, {0xF3, 0x18, 0xFE}); // DI; JR -2
    return snapshot;
}

QByteArray AtariStDisk()
{
    return QByteArray(737280, '\0');
}

QByteArray AmigaAdf()
{
    return QByteArray(901120, '\0');
}

QByteArray NintendoDs()
{
    QByteArray rom(0x400, '\0');
    const QByteArray title("KAVRATEST");
    rom.replace(0, title.size(), title);
    PutLe32(rom, 0x20, 0x200);       // ARM9 program: offset, entry, load address, size
    PutLe32(rom, 0x24, 0x02000000);
    PutLe32(rom, 0x28, 0x02000000);
    PutLe32(rom, 0x2C, 4);
    PutLe32(rom, 0x30, 0x204);       // ARM7 program
    PutLe32(rom, 0x34, 0x02380000);
    PutLe32(rom, 0x38, 0x02380000);
    PutLe32(rom, 0x3C, 4);
    PutLe32(rom, 0x80, rom.size());  // used size of the cartridge
    PutLe32(rom, 0x84, 0x200);       // header size
    PutLe32(rom, 0x200, 0xEAFFFFFE); // B .
    PutLe32(rom, 0x204, 0xEAFFFFFE);
    return rom;
}

QByteArray GameCubeDol()
{
    QByteArray dol(0x100 + 0x20, '\0');
    PutBe32(dol, 0x00, 0x100);        // text section 0: file offset
    PutBe32(dol, 0x48, 0x80003100);   // its address
    PutBe32(dol, 0x90, 0x20);         // its size
    PutBe32(dol, 0xE0, 0x80003100);   // entry point
    PutBe32(dol, 0x100, 0x48000000);  // b .
    return dol;
}

} // namespace kavra::test::TinyGames
