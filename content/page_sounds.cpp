/*
 * Ties each story page's looping track to the effects listed for that page, so one lookup by page
 * number yields both. The names come from the header; one array per page gathers the effects,
 * kPages pairs each array with a track in page order, and pageSounds hands out a pointer into that
 * table. Everything here is constant data with static storage, so a result stays valid for the
 * whole run and nothing has to be set up first.
 */
#include "page_sounds.h"

#include <iterator>

namespace sounds {

namespace {

constexpr const char* kPage01[] = {k01BurungTerbang,     kMangga, kJambu, k01penjualjeruk, k01RajaTertawa,
                                   k01PermaisuriTertawa, k01Kipas};
constexpr const char* kPage02[] = {k02cerminjatuh,   k02keramikpecah, k09GelasdanTeko, k02cermingoyang,
                                   k02TabibBerbisik, k02RajaMarah,    k02SelirTertawa};
constexpr const char* kPage03[] = {k03SelirTertawa, k03TabibTertawa, k03RajaMarahAlternatif,
                                   k03PermaisuriBerusahaMelepaskanDiri};
constexpr const char* kPage04[] = {k04SigungKentut, k04Pengawal2,   k04PengawalMenunduki, k04pedang,
                                   k04Buntelan,     k04Permaisuri2, k04SeranggaTerbang,   k04KadalMerayap};
constexpr const char* kPage05[] = {k05Badak,         k05Kapak,    k05Elang, k05SambarungaAlternatif,
                                   k05IbuSambarunga, k05Belalang, k05Kipas};
constexpr const char* kPage06[] = {k06AyamBerkokok, k06telurnutup, k06TelurMenetas,
                                   k06AnakAyam,     k06dramatis,   k06Sambarunga};
constexpr const char* kPage07[] = {k07AyamMakan, k07SambarungaMelemparJagung, k07Sambarunga2, k07IbuMengeringkanBaju,
                                   k07CacingMasukDalamTanah};
constexpr const char* kPage08[] = {k08OrangBerbisik, k08OrangDibisiki2,  k08Sambarunga,
                                   k08AyamSekarat,   k08BapakBapakMarah, k06AyamBerkokok};
constexpr const char* kPage09[] = {k09tombak, k09pengawalngomong, k09RajaTerhenyak2, k09Selir, k09GelasdanTeko};
constexpr const char* kPage10[] = {k10pengawal, k10DapetHarta, k10HukumanGantung, k10Selir, k10Sambarunga};
constexpr const char* kPage11[] = {k11sambarunga, k11Ayam, k11pengawal,      k11SelirPanik,
                                   kMangga,       kJambu,  k09RajaTerhenyak2};
constexpr const char* kPage12[] = {k12rakyat1, k12rakyat3,    k12rakyat2, k12sambarunga,
                                   k12Raja2,   k12Permaisuri, k12Pengawal};

// A row's position is its page number less one, so a row inserted in the middle renumbers every
// page after it. Each span takes its length from its array, 7 for kPage01 and 4 for kPage03.
constexpr PageSounds kPages[] = {
    {k07Backsound, kPage01},   {kBacksoundRead, kPage02},   {k03Backsound, kPage03},
    {kBacksoundRead, kPage04}, {k05BacksoundDesa, kPage05}, {k06backsoundairterjun, kPage06},
    {k07Backsound, kPage07},   {k08RiuhPenonton, kPage08},  {kBacksoundRead, kPage09},
    {k10Backsound, kPage10},   {k11Backsound, kPage11},     {k12RakyatBersorak, kPage12},
};

}  // namespace

const PageSounds* pageSounds(int n) {
    // The upper bound follows the table's size: with twelve rows, 12 is the last page, while 0 and
    // 13 both give nullptr.
    if (n < 1 || n > static_cast<int>(std::size(kPages))) return nullptr;
    return &kPages[n - 1];
}

}  // namespace sounds
