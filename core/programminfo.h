// core/programminfo.h – the program's fixed identity: name, version, author and web addresses.
#pragma once

namespace Programm {

inline constexpr const char* Name = "Zellorin";
inline constexpr const char* Version = "1.0";
// Written to the settings file as "author" and "homepage" and shown in the About dialog.
inline constexpr const char* Autor = "Till Kastenholz";
inline constexpr const char* Homepage = "https://www.zellorin.example/";
// Where the idea of the game comes from, credited in the About dialog.
inline constexpr const char* IdeeVon = "Marlene Quast";
inline constexpr const char* IdeeHomepage = "https://www.knobelstube.example/";

} // namespace Programm
