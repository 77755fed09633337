#pragma once

#include <QByteArray>

namespace kavra::test {

// The smallest game files the emulators start: each holds a program that
// loops for ever at its start address, and what the system's loader checks.
namespace TinyGames {

QByteArray Nes();         // iNES: 16 KiB of program, 8 KiB of characters
QByteArray Atari2600();   // 4 KiB cartridge
QByteArray GameBoy();     // 32 KiB cartridge with its header checksum
QByteArray GameBoyAdvance();
QByteArray DosCom();      // a .com program
QByteArray Msx();         // 16 KiB "AB" cartridge
QByteArray SpectrumSna(); // 48K snapshot
QByteArray AtariStDisk(); // blank 720 KiB disk
QByteArray AmigaAdf();    // blank 880 KiB disk
QByteArray NintendoDs();
QByteArray GameCubeDol();

} // namespace TinyGames

} // namespace kavra::test
