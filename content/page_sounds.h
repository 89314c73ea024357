// The story pages' sounds, each named once: a page plays them by these names (without ".mp3",
// as GlobalVar::playEffect and the page kit's music take them), and the manifest lists each
// page's sounds from pageSounds, so that the files fetched for a page are the ones it plays.
#pragma once

#include <span>

namespace sounds {

// Page 1.
inline constexpr const char* k07Backsound = "sfx/07Backsound";
// inline gives each of these constants one definition shared by all files that include the header;
// plain constexpr would make a separate pointer in each of them.
inline constexpr const char* k01BurungTerbang = "sfx/01BurungTerbang";
// Page 11 lists this name and kJambu again, so a new value here changes both pages. A name used by
// two pages is declared once, under the first page that has it.
inline constexpr const char* kMangga = "sfx/mangga";
inline constexpr const char* kJambu = "sfx/jambu";
inline constexpr const char* k01penjualjeruk = "sfx/01penjualjeruk";
inline constexpr const char* k01RajaTertawa = "sfx/01RajaTertawa";
inline constexpr const char* k01PermaisuriTertawa = "sfx/01PermaisuriTertawa";
// Not interchangeable with k05Kipas, which names another file: a page's list must hold the very
// name the page plays, or the manifest misses the file.
inline constexpr const char* k01Kipas = "sfx/01Kipas";

// Page 2.
inline constexpr const char* kBacksoundRead = "sfx/BacksoundRead";
inline constexpr const char* k02cerminjatuh = "sfx/02cerminjatuh";
inline constexpr const char* k02keramikpecah = "sfx/02keramikpecah";
// The 09 is part of the file's name and does not limit it to page 9: page 2 lists it first and
// page 9 again, so both depend on this value.
inline constexpr const char* k09GelasdanTeko = "sfx/09GelasdanTeko";
inline constexpr const char* k02cermingoyang = "sfx/02cermingoyang";
inline constexpr const char* k02TabibBerbisik = "sfx/02TabibBerbisik";
inline constexpr const char* k02RajaMarah = "sfx/02RajaMarah";
inline constexpr const char* k02SelirTertawa = "sfx/02SelirTertawa";

// Page 3.
inline constexpr const char* k03Backsound = "sfx/03Backsound";
inline constexpr const char* k03SelirTertawa = "sfx/03SelirTertawa";
inline constexpr const char* k03TabibTertawa = "sfx/03TabibTertawa";
inline constexpr const char* k03RajaMarahAlternatif = "sfx/03RajaMarahAlternatif";
inline constexpr const char* k03PermaisuriBerusahaMelepaskanDiri = "sfx/03PermaisuriBerusahaMelepaskanDiri";

// Page 4.
inline constexpr const char* k04SigungKentut = "sfx/04SigungKentut";
// The closing digit belongs to the file name, as it does in k04Permaisuri2, and has to stay in the
// string.
inline constexpr const char* k04Pengawal2 = "sfx/04Pengawal2";
inline constexpr const char* k04PengawalMenunduki = "sfx/04PengawalMenunduki";
inline constexpr const char* k04pedang = "sfx/04pedang";
inline constexpr const char* k04Buntelan = "sfx/04Buntelan";
inline constexpr const char* k04Permaisuri2 = "sfx/04Permaisuri2";
inline constexpr const char* k04SeranggaTerbang = "sfx/04SeranggaTerbang";
inline constexpr const char* k04KadalMerayap = "sfx/04KadalMerayap";

// Page 5.
inline constexpr const char* k05BacksoundDesa = "sfx/05BacksoundDesa";
inline constexpr const char* k05Badak = "sfx/05Badak";
inline constexpr const char* k05Kapak = "sfx/05Kapak";
inline constexpr const char* k05Elang = "sfx/05Elang";
inline constexpr const char* k05SambarungaAlternatif = "sfx/05SambarungaAlternatif";
inline constexpr const char* k05IbuSambarunga = "sfx/05IbuSambarunga";
inline constexpr const char* k05Belalang = "sfx/05Belalang";
inline constexpr const char* k05Kipas = "sfx/05Kipas";

// Page 6.
inline constexpr const char* k06backsoundairterjun = "sfx/06backsoundairterjun";
// Page 8 lists this one too, so an effect's number prefix cannot be used to work out which page it
// belongs to.
inline constexpr const char* k06AyamBerkokok = "sfx/06AyamBerkokok";
inline constexpr const char* k06telurnutup = "sfx/06telurnutup";
inline constexpr const char* k06TelurMenetas = "sfx/06TelurMenetas";
inline constexpr const char* k06AnakAyam = "sfx/06AnakAyam";
inline constexpr const char* k06dramatis = "sfx/06dramatis";
inline constexpr const char* k06Sambarunga = "sfx/06Sambarunga";

// Page 7.
inline constexpr const char* k07AyamMakan = "sfx/07AyamMakan";
inline constexpr const char* k07SambarungaMelemparJagung = "sfx/07SambarungaMelemparJagung";
inline constexpr const char* k07Sambarunga2 = "sfx/07Sambarunga2";
inline constexpr const char* k07IbuMengeringkanBaju = "sfx/07IbuMengeringkanBaju";
// The string has a space before "Tanah" that the constant's name cannot show. The manifest spells
// the path the same way, "sfx/07CacingMasukDalam Tanah.mp3", and a lookup without the space would
// not match it.
inline constexpr const char* k07CacingMasukDalamTanah = "sfx/07CacingMasukDalam Tanah";

// Page 8.
inline constexpr const char* k08RiuhPenonton = "sfx/08RiuhPenonton";
inline constexpr const char* k08OrangBerbisik = "sfx/08OrangBerbisik";
inline constexpr const char* k08OrangDibisiki2 = "sfx/08OrangDibisiki2";
inline constexpr const char* k08Sambarunga = "sfx/08Sambarunga";
inline constexpr const char* k08AyamSekarat = "sfx/08AyamSekarat";
inline constexpr const char* k08BapakBapakMarah = "sfx/08BapakBapakMarah";

// Page 9.
inline constexpr const char* k09tombak = "sfx/09tombak";
inline constexpr const char* k09pengawalngomong = "sfx/09pengawalngomong";
// Shared with page 11, whose list ends with it.
inline constexpr const char* k09RajaTerhenyak2 = "sfx/09RajaTerhenyak2";
inline constexpr const char* k09Selir = "sfx/09Selir";

// Page 10.
inline constexpr const char* k10Backsound = "sfx/10Backsound";
inline constexpr const char* k10pengawal = "sfx/10pengawal";
inline constexpr const char* k10DapetHarta = "sfx/10DapetHarta";
inline constexpr const char* k10HukumanGantung = "sfx/10HukumanGantung";
inline constexpr const char* k10Selir = "sfx/10Selir";
inline constexpr const char* k10Sambarunga = "sfx/10Sambarunga";

// Page 11.
inline constexpr const char* k11Backsound = "sfx/11Backsound";
// Lower-case s here, upper-case in k10Sambarunga: the case must match the file, since many file
// systems and web servers tell the two apart.
inline constexpr const char* k11sambarunga = "sfx/11sambarunga";
inline constexpr const char* k11Ayam = "sfx/11Ayam";
inline constexpr const char* k11pengawal = "sfx/11pengawal";
inline constexpr const char* k11SelirPanik = "sfx/11SelirPanik";

// Page 12.
inline constexpr const char* k12RakyatBersorak = "sfx/12Rakyat Bersorak";
inline constexpr const char* k12rakyat1 = "sfx/12rakyat1";
// kPage12 also has 3 before 2, so positions in that page's effects do not follow the digits:
// effects[1] is this name and effects[2] is k12rakyat2.
inline constexpr const char* k12rakyat3 = "sfx/12rakyat3";
inline constexpr const char* k12rakyat2 = "sfx/12rakyat2";
inline constexpr const char* k12sambarunga = "sfx/12sambarunga";
inline constexpr const char* k12Raja2 = "sfx/12Raja2";
inline constexpr const char* k12Permaisuri = "sfx/12Permaisuri";
inline constexpr const char* k12Pengawal = "sfx/12Pengawal";

// A page's looping track and its effects.
struct PageSounds {
    // A name without its extension, which manifest::soundFile turns into a file's path, as
    // "sfx/touch" becomes "sfx/touch.mp3". No page repeats its track among its effects, so code
    // that gathers a page's files has to read both fields.
    const char* music;
    // A view that owns nothing: it points at the page's array in page_sounds.cpp, which lives as
    // long as the program. Gathering the effects of all pages meets some names twice, such as
    // k06AyamBerkokok on pages 6 and 8, so a list of distinct files has to merge them.
    std::span<const char* const> effects;
};
// Story page n's sounds, from 1; nullptr past the last page.
const PageSounds* pageSounds(int n);

}  // namespace sounds
