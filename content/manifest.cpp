// Every asset that any Part of the book names. Sizes of backgrounds are the design screen;
// sheets are exactly as large as their frames; other pictures are sized to sit plausibly
// around their positions and hit rectangles.
#include "manifest.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "page_sounds.h"
#include "puzzles.h"
#include "scenes.h"
#include "story_text.h"

namespace manifest {
namespace {

// Generated names need storage that outlives the table: interned once, never freed.
std::string_view name(std::string s) {
    // The strings sit behind pointers because the vector moves its elements as it grows. A short
    // string stored directly would carry its characters along, and the views handed out earlier
    // would dangle. Equal names are stored again rather than shared, which does no harm because
    // views compare by content.
    static std::vector<std::unique_ptr<std::string>> store;
    store.push_back(std::make_unique<std::string>(std::move(s)));
    return *store.back();
}

// The path is kept as a view, so it must be a literal or come from name(). Sounds, fonts and
// timings leave the size at 0 x 0.
Asset make(std::string_view path, Kind kind, int w = 0, int h = 0, Fill fill = Fill::Translucent) {
    Asset a;
    a.path = path;
    a.kind = kind;
    a.width = w;
    a.height = h;
    a.fill = fill;
    return a;
}

// Collects the assets one call at a time. usedBy() sets the scenes, the helpers describe a file,
// and add() credits it to those scenes. The setting holds until the next usedBy(), across function
// calls too, so the order of the lines decides which scenes own a file.
class Builder {
public:
    // Kept in order of first mention. seen_ stores positions in this vector, so until the build is
    // over it may only grow at the end.
    std::vector<Asset> assets;

    // The scenes that use the assets added from here on.
    void usedBy(std::vector<std::string_view> scenes) { users_ = std::move(scenes); }
    // Replaces the list rather than extending it.
    void usedBy(std::string_view scene) { users_ = {scene}; }

    // A background fills the design screen and lets nothing through. Its label goes to the corner
    // because other pictures cover the middle.
    void bg(std::string_view path) { add(covered(make(path, Kind::Picture, 1024, 768, Fill::Opaque))); }
    // Drawn as an outline, and labelled in the corner like the other covered pictures.
    void overlay(std::string_view path, int w, int h) { add(covered(make(path, Kind::Picture, w, h, Fill::Outline))); }
    // Takes the default translucent fill and, unlike bg() or backing(), leaves the label's place
    // as Asset sets it.
    void pic(std::string_view path, int w, int h) { add(make(path, Kind::Picture, w, h)); }
    // A picture that other pictures sit on.
    void backing(std::string_view path, int w, int h) { add(covered(make(path, Kind::Picture, w, h))); }
    // The same as backing() except for the paper fill.
    void textPanel(std::string_view path, int w, int h) { add(covered(make(path, Kind::Picture, w, h, Fill::Paper))); }
    // n frames of fw x fh side by side, frame A leftmost.
    void sheet(std::string_view path, int fw, int fh, int n) {
        // The sheet's width comes from its frames, so the two cannot disagree: two frames of 196 x
        // 233 make a sheet of 392 x 233, with A at x 0 and B at x 196.
        Asset a = make(path, Kind::Sheet, fw * n, fh);
        for (int i = 0; i < n; ++i) a.frames.push_back({static_cast<char>('A' + i), fw * i, 0, fw, fh});
        add(std::move(a));
    }
    // Music has a length even when the caller names none, which is how the story pages' music gets
    // its 4 seconds.
    void music(std::string_view path, double seconds = 4.0) {
        Asset a = make(path, Kind::Music);
        a.seconds = seconds;
        add(std::move(a));
    }
    // Here the default length is 0, which is what the effects listed by pageSounds() are given.
    void fx(std::string_view path, double seconds = 0.0) {
        Asset a = make(path, Kind::Effect);
        a.seconds = seconds;
        add(std::move(a));
    }
    // A spoken effect carries its words and no length of its own. Longer readings with a set
    // length are built as Kind::Narration instead.
    void say(std::string_view path, std::string_view words) {
        Asset a = make(path, Kind::Effect);
        a.speech = words;
        add(std::move(a));
    }
    void font(std::string_view path) { add(make(path, Kind::Font)); }

private:
    // Works on its own copy and returns it, so it can wrap make() inside a call to add().
    static Asset covered(Asset a) {
        a.label = LabelPlace::Corner;
        return a;
    }
    // The scenes credited by add(), as last set by usedBy().
    std::vector<std::string_view> users_;
    // From path to position in assets. The keys are views of the literal or interned text, not of
    // the Asset, so they stay valid when assets reallocates.
    std::unordered_map<std::string_view, std::size_t> seen_;

public:
    // Several scenes name the same file; it is listed once, with every scene that names it.
    void add(Asset a) {
        // The position is the one the asset will take if it is new, so it must be read before the
        // push below. For a known path, emplace changes nothing and returns the earlier entry.
        auto [at, added] = seen_.emplace(a.path, assets.size());
        // Points at the new asset's own list or at the list already in the table, so that one loop
        // serves both cases.
        std::vector<std::string_view>& scenes = added ? a.scenes : assets[at->second].scenes;
        // A scene already listed is not added twice, as when a page names the same effect more
        // than once.
        for (std::string_view s : users_)
            if (std::find(scenes.begin(), scenes.end(), s) == scenes.end()) scenes.push_back(s);
        // The first mention wins: kind, size and length from a later one are dropped, and just its
        // scenes are kept. Calls that give a real length must therefore come before calls that
        // rely on a default.
        if (added) assets.push_back(std::move(a));
    }
};

// The names of the pages and the games, interned.
std::string_view pageScene(int n) { return name(scenes::page(n)); }
// Games count from 1, as the pages do.
std::string_view gameScene(int n) { return name(scenes::game(n)); }
// Pages count from 1 to pageCount() inclusive. The names are interned afresh on each call, which
// is harmless because add() compares scenes by content.
std::vector<std::string_view> everyPage() {
    std::vector<std::string_view> all;
    for (int n = 1; n <= pageCount(); ++n) all.push_back(pageScene(n));
    return all;
}
// Takes the list by value, so the caller's own list is not changed.
std::vector<std::string_view> withGame(std::vector<std::string_view> scenes, int game) {
    scenes.push_back(gameScene(game));
    return scenes;
}
// Must name every scene, because the touch sound is credited through it. With twelve pages it
// holds 5 + 12 + 4 = 21 names.
std::vector<std::string_view> everyScene() {
    std::vector<std::string_view> all{scenes::kSplash, scenes::kMenu, scenes::kResults, scenes::kEnding, scenes::kBye};
    for (std::string_view page : everyPage()) all.push_back(page);
    for (int n = 1; n <= 4; ++n) all.push_back(gameScene(n));  // the four games of games() below
    return all;
}

// A story page's music and effects, as content/page_sounds.h names them.
void pageSounds(Builder& b, int n) {
    // The result is dereferenced at once, so page n must have an entry in the sounds table. The
    // caller must also have called usedBy() for that page, since the files are credited to
    // whatever scenes are set.
    const sounds::PageSounds& s = *sounds::pageSounds(n);
    // soundFile() returns a temporary string. name() gives it lasting storage, without which the
    // asset's path would dangle.
    b.music(name(soundFile(s.music)));
    // No length is passed, so an effect gets 0 unless an earlier line listed the same file with
    // one; that earlier length then stays.
    for (const char* effect : s.effects) b.fx(name(soundFile(effect)));
}

// Runs first in table(), so where a later function names one of these files again, the size or
// length given here is the one that stays.
void frontScenes(Builder& b) {
    // Splash.
    b.usedBy(scenes::kSplash);
    b.bg("gfx/SplashBackground.png");
    // The list is widened for the logo and set back right after it. Without the second call the
    // splash title would be credited to the menu as well.
    b.usedBy({scenes::kSplash, scenes::kMenu});
    b.pic("gfx/LogoMirvalo.png", 110, 80);
    b.usedBy(scenes::kSplash);
    b.pic("gfx/SplashTitle.png", 560, 240);
    b.usedBy({scenes::kSplash, scenes::kBye});
    b.pic("gfx/SplashTiwu.png", 280, 340);
    b.usedBy(scenes::kSplash);
    b.pic("gfx/SplashBar.png", 640, 50);
    // The full bar is 20 points narrower and 14 lower than its frame, which leaves a rim of 10 at
    // the ends and 7 above and below when it is centred.
    b.pic("gfx/SplashBarFull.png", 620, 36);
    b.pic("gfx/SplashStar.png", 120, 120);
    b.usedBy({scenes::kSplash, scenes::kMenu});
    b.say("sfx/title.mp3", "Tiwu Sambarunga!");
    b.usedBy(scenes::kSplash);
    b.fx("sfx/splash_tiwu.mp3", 0.9);
    b.fx("sfx/splash_star.mp3", 0.6);
    // Every button of the book sounds it.
    b.usedBy(everyScene());
    // This comes before any page's sounds, so the length of 0.15 stays even if a page names the
    // same file.
    b.fx("sfx/touch.mp3", 0.15);

    // Menu: the four panels are full-screen pictures.
    b.usedBy(scenes::kMenu);
    b.bg("gfx/BackgroundMenu.png");
    b.pic("gfx/CharaA.png", 300, 420);
    b.pic("gfx/Title.png", 560, 220);
    b.pic("gfx/LogoTiwu.png", 150, 100);
    b.pic("gfx/ButtonBermain.png", 220, 180);
    b.pic("gfx/ButtonCerita.png", 220, 180);
    b.pic("gfx/ButtonMenu.png", 100, 100);
    // Game 3 is absent from this list because games() gives it a background of its own.
    b.usedBy(
        {scenes::kMenu, gameScene(1), gameScene(2), gameScene(4), scenes::kResults, scenes::kEnding, scenes::kBye});
    b.bg("gfx/BackgroundNotif.png");
    b.usedBy(scenes::kMenu);
    b.backing("gfx/GlowPreviewScene.png", 250, 250);
    // One preview for each page, so raising pageCount() also calls for a new picture. 196 x 147
    // keeps the 4:3 shape of the 1024 x 768 screen.
    for (int i = 1; i <= pageCount(); ++i) b.pic(name("gfx/PreviewScene" + std::to_string(i) + ".png"), 196, 147);
    b.backing("gfx/PanelButtonStory.png", 230, 600);
    b.pic("gfx/ButtonHomeStory.png", 160, 120);
    b.pic("gfx/ButtonOtomatis.png", 190, 150);
    b.pic("gfx/ButtonBacaSendiri.png", 190, 150);
    // A game's button in the menu's picker, and its icon on the results.
    b.usedBy({scenes::kMenu, scenes::kResults});
    // The sizes of the four buttons match, so one layout fits them in the picker and on the
    // results.
    b.pic("gfx/ButtonPermainan1.png", 210, 260);
    b.pic("gfx/ButtonPermainan2.png", 210, 260);
    b.pic("gfx/ButtonPermainan3.png", 210, 260);
    b.pic("gfx/ButtonPermainan4.png", 210, 260);
    b.usedBy(scenes::kMenu);
    b.pic("gfx/TitlePermainan.png", 600, 120);
    b.usedBy({scenes::kMenu, scenes::kEnding});
    b.pic("gfx/ButtonClose.png", 90, 90);
    b.usedBy(scenes::kMenu);
    b.pic("gfx/TeksReview.png", 700, 160);
    b.pic("gfx/ButtonReview.png", 240, 100);
    b.pic("gfx/ButtonKeluar.png", 240, 100);
    // The grown-ups' gate: a shade over the menu, the question's panel, a place for each typed
    // digit, one round key the digits are written on, the key that clears what was typed.
    b.backing("gfx/GateShade.png", 1024, 768);
    // A text panel rather than a backing, which gives it the paper fill for the question.
    b.textPanel("gfx/GatePanel.png", 760, 540);
    b.textPanel("gfx/GateDigit.png", 84, 100);
    b.pic("gfx/GateKey.png", 104, 104);
    b.pic("gfx/GateClear.png", 104, 104);
    b.fx("sfx/10Sambarunga.mp3", 0.8);
    b.say("sfx/general_pilih_permainan.mp3", "Choose a game!");
    b.usedBy({scenes::kMenu, scenes::kEnding});
    b.music("sfx/theme.mp3", 6.0);
    b.usedBy(scenes::kMenu);
    b.say("sfx/title_mencari_perbedaan.mp3", "Find the differences!");
    b.say("sfx/title_bermain_puzzle.mp3", "Let's play the puzzle!");
    b.say("sfx/title_bermain_tangkap_telur.mp3", "Catch the eggs!");
    b.say("sfx/title_bermain_tebak_gambar.mp3", "Match the pictures!");

    // Settings: the knob runs from x 202 to 822 over the bar.
    b.pic("gfx/Speaker.png", 100, 100);
    b.pic("gfx/BarAudio.png", 640, 40);
    // The knob's travel, 822 - 202 = 620, is exactly this width. The bar behind is 640 wide, which
    // leaves 10 at each end when the two are centred.
    b.pic("gfx/BarAudioFull.png", 620, 30);
    b.pic("gfx/SoundCursor.png", 50, 70);
    b.pic("gfx/ButtonMusikOn.png", 130, 130);
    b.pic("gfx/ButtonMusikOff.png", 130, 130);
    b.pic("gfx/ButtonRate.png", 130, 130);
    b.pic("gfx/ButtonMail.png", 130, 130);
    b.pic("gfx/ButtonMore.png", 130, 130);
    b.pic("gfx/ButtonGrownUps.png", 110, 110);
    b.pic("gfx/TeksMirvaloCom.png", 400, 50);
    b.pic("gfx/TeksSetting.png", 400, 80);
    // The grown-ups' page over the settings (behind the gate's shade): its panel, a band for each
    // row, and the row's switch, on and off.
    b.textPanel("gfx/GrownUpsPanel.png", 880, 660);
    // Narrower than the panel by 100, so a centred row has 50 on either side. The switches, 76
    // high, fit within its height of 104.
    b.textPanel("gfx/GrownUpsRow.png", 780, 104);
    b.pic("gfx/SwitchOn.png", 140, 76);
    b.pic("gfx/SwitchOff.png", 140, 76);

    // Exit and ending.
    b.usedBy({scenes::kBye, scenes::kEnding});
    b.say("sfx/tamat_bye.mp3", "Goodbye!");
    b.usedBy(scenes::kEnding);
    b.textPanel("gfx/PanelTamat.png", 720, 600);
    b.pic("gfx/Tamat.png", 420, 110);
    b.sheet("gfx/TamatTiwu.png", 196, 233, 2);
    b.sheet("gfx/TamatNenek.png", 303, 345, 2);
    b.say("sfx/tamat_nenek.mp3", "See you again!");
    // Built by hand because no helper makes a narration: say() would mark it as an effect and set
    // no length.
    Asset tamat = make("sfx/tamat.mp3", Kind::Narration);
    tamat.seconds = kEndingNarrationSeconds;
    tamat.speech = endingNarration();
    b.add(std::move(tamat));

    // Shared by every story page: the panel is 129 points tall so that it hides
    // just above the screen; the toggles and buttons sit at its corners.
    b.usedBy(everyPage());
    b.textPanel("gfx/PanelStory.png", 900, 128);
    b.pic("gfx/ButtonHome.png", 80, 80);
    // Game 3's arrows too.
    b.usedBy(withGame(everyPage(), 3));
    // Both arrows are credited to the pages and to game 3 at once. The next usedBy() drops the
    // game again before the voice and narration buttons, which belong to the pages alone.
    b.pic("gfx/ButtonNext.png", 90, 90);
    b.pic("gfx/ButtonPrev.png", 90, 90);
    b.usedBy(everyPage());
    b.pic("gfx/ButtonVoice1.png", 90, 90);
    b.pic("gfx/ButtonVoice2.png", 90, 90);
    b.pic("gfx/ButtonNaration1.png", 90, 90);
    b.pic("gfx/ButtonNaration2.png", 90, 90);
}

// Each page follows one pattern: usedBy(), its pictures, then pageSounds(). Leaving out a page's
// usedBy() would credit its files to the page before it, and pageSounds() must be given the same
// number.
void storyPages1to6(Builder& b) {
    b.usedBy(pageScene(1));
    b.bg("gfx/SceneRead01/Backdrop1.png");
    b.pic("gfx/SceneRead01/PagarIstana.png", 880, 190);
    b.pic("gfx/SceneRead01/GarudaKecilBurung.png", 80, 60);
    b.pic("gfx/SceneRead01/GarudaKecilSayap.png", 60, 40);
    b.pic("gfx/SceneRead01/RambutanBuah.png", 60, 90);
    b.pic("gfx/SceneRead01/PermaisuriBadan.png", 240, 330);
    // Two frames of 53 x 33, so the file itself is 106 x 33.
    b.sheet("gfx/SceneRead01/PermaisuriMata.png", 53, 33, 2);
    b.pic("gfx/SceneRead01/PenjualJerukTangan.png", 80, 60);
    b.pic("gfx/SceneRead01/PenjualJerukBadan.png", 180, 200);
    b.pic("gfx/SceneRead01/PenjualJerukJeruk.png", 36, 36);
    b.pic("gfx/SceneRead01/SelirBadan.png", 150, 400);
    b.pic("gfx/SceneRead01/SelirTangan.png", 70, 50);
    b.pic("gfx/SceneRead01/SelirKipas.png", 70, 80);
    b.pic("gfx/SceneRead01/RajaBadan.png", 180, 400);
    b.pic("gfx/SceneRead01/RajaKepala.png", 120, 130);
    b.pic("gfx/SceneRead01/RajaTangan.png", 90, 60);
    pageSounds(b, 1);

    b.usedBy(pageScene(2));
    b.bg("gfx/SceneRead02/Backdrop2.png");
    b.pic("gfx/SceneRead02/Lemari.png", 260, 420);
    b.pic("gfx/SceneRead02/TempatPerhiasanCawan.png", 70, 40);
    b.pic("gfx/SceneRead02/TempatPerhiasanTutup.png", 60, 24);
    b.pic("gfx/SceneRead02/Cermin2.png", 100, 67);
    b.pic("gfx/SceneRead02/Vas.png", 50, 70);
    b.pic("gfx/SceneRead02/Cermin1.png", 50, 67);
    b.pic("gfx/SceneRead02/RajaBadan2.png", 160, 340);
    b.pic("gfx/SceneRead02/RajaTanganKanan2.png", 70, 90);
    b.pic("gfx/SceneRead02/RajaTanganKiri2.png", 60, 90);
    b.pic("gfx/SceneRead02/TabibDagu.png", 40, 30);
    b.pic("gfx/SceneRead02/TabibBadan.png", 140, 340);
    b.pic("gfx/SceneRead02/TabibTangan.png", 80, 40);
    // This overlay is as large as the screen, while the foregrounds of pages 5 and 6 are strips of
    // full width and lesser height.
    b.overlay("gfx/SceneRead02/SelirRanjang.png", 1024, 768);
    b.pic("gfx/SceneRead02/SelirMulut.png", 30, 16);
    b.pic("gfx/SceneRead02/SelirPupilMata.png", 30, 12);
    pageSounds(b, 2);

    b.usedBy(pageScene(3));
    b.bg("gfx/SceneRead03/Backdrop3.png");
    b.pic("gfx/SceneRead03/SelirBadan3.png", 100, 220);
    b.pic("gfx/SceneRead03/SelirTangan3.png", 50, 40);
    b.pic("gfx/SceneRead03/TabibBadan3.png", 100, 170);
    b.pic("gfx/SceneRead03/TabibTangan3.png", 40, 30);
    b.pic("gfx/SceneRead03/RajaBadan3.png", 200, 400);
    b.pic("gfx/SceneRead03/RajaTangan3.png", 90, 50);
    b.pic("gfx/SceneRead03/Pengawal1Badan.png", 150, 300);
    b.pic("gfx/SceneRead03/Pengawal2Badan.png", 150, 300);
    b.pic("gfx/SceneRead03/PermaisuriTanganKanan3.png", 40, 90);
    b.pic("gfx/SceneRead03/PermaisuriTanganKiri3.png", 40, 90);
    b.pic("gfx/SceneRead03/Pengawal1TanganKanan.png", 70, 80);
    b.pic("gfx/SceneRead03/Pengawal2TanganKiri.png", 70, 80);
    b.pic("gfx/SceneRead03/PermaisuriBadan3.png", 160, 320);
    b.pic("gfx/SceneRead03/Pengawal1TanganKiri.png", 70, 60);
    b.pic("gfx/SceneRead03/Pengawal2TanganKanan.png", 70, 60);
    pageSounds(b, 3);

    b.usedBy(pageScene(4));
    b.bg("gfx/SceneRead04/Backdrop4.png");
    b.sheet("gfx/SceneRead04/Kumbang.png", 43, 51, 2);
    b.pic("gfx/SceneRead04/Buntelan.png", 110, 110);
    b.pic("gfx/SceneRead04/SigungEkor.png", 70, 90);
    b.pic("gfx/SceneRead04/SigungBadan.png", 180, 90);
    b.pic("gfx/SceneRead04/SigungAsepKentut.png", 90, 70);
    b.pic("gfx/SceneRead04/PengawalBerdiriBadan.png", 130, 300);
    b.pic("gfx/SceneRead04/PengawalBerdiriKepala.png", 80, 90);
    b.pic("gfx/SceneRead04/PengawalBerdiriPedang.png", 30, 160);
    b.pic("gfx/SceneRead04/PengawalBerdiriTangan.png", 40, 40);
    b.pic("gfx/SceneRead04/PengawalJongkokBadan.png", 150, 200);
    b.pic("gfx/SceneRead04/PengawalJongkokKepala.png", 80, 90);
    b.pic("gfx/SceneRead04/PengawalJongkokPedang.png", 140, 30);
    b.pic("gfx/SceneRead04/PengawalJongkokTangan.png", 40, 40);
    b.pic("gfx/SceneRead04/PermaisuriBadan4.png", 140, 280);
    b.pic("gfx/SceneRead04/PermaisuriTangan4.png", 70, 50);
    b.overlay("gfx/SceneRead04/Foreground4.png", 1024, 768);
    b.pic("gfx/SceneRead04/Iguana.png", 110, 140);
    pageSounds(b, 4);

    b.usedBy(pageScene(5));
    b.bg("gfx/SceneRead05/Backdrop5.png");
    b.pic("gfx/SceneRead05/KincirRumah.png", 130, 130);
    b.pic("gfx/SceneRead05/BadakBadan.png", 170, 110);
    b.pic("gfx/SceneRead05/BadakKepala.png", 70, 60);
    b.pic("gfx/SceneRead05/BurungGaruda.png", 150, 100);
    b.pic("gfx/SceneRead05/SambarungaKucir1.png", 30, 30);
    b.pic("gfx/SceneRead05/SambarungaKucir2.png", 30, 30);
    b.pic("gfx/SceneRead05/SambarungaBadan.png", 200, 420);
    b.pic("gfx/SceneRead05/SambarungaDaunPotonganBatang.png", 80, 60);
    b.pic("gfx/SceneRead05/SambarungaTangan.png", 80, 50);
    b.pic("gfx/SceneRead05/SambarungaUlatPotonganBatang.png", 70, 50);
    b.pic("gfx/SceneRead05/Kapak.png", 100, 180);
    b.pic("gfx/SceneRead05/PermaisuriBadan5.png", 120, 280);
    b.pic("gfx/SceneRead05/PermaisuriTanganKanan5.png", 40, 40);
    b.pic("gfx/SceneRead05/PermaisuriTanganKiri5.png", 40, 40);
    b.pic("gfx/SceneRead05/PermaisuriLap5.png", 60, 40);
    b.overlay("gfx/SceneRead05/Foreground5.png", 1024, 250);
    b.pic("gfx/SceneRead05/BelalangBadan.png", 100, 60);
    b.pic("gfx/SceneRead05/BelalangKepala.png", 36, 36);
    b.pic("gfx/SceneRead05/BelalangTangan.png", 50, 20);
    pageSounds(b, 5);

    b.usedBy(pageScene(6));
    b.bg("gfx/SceneRead06/Backdrop6.png");
    b.pic("gfx/SceneRead06/AyamJagoEkor.png", 120, 140);
    b.pic("gfx/SceneRead06/AyamJagoParuhBawah.png", 40, 20);
    b.pic("gfx/SceneRead06/AyamJagoBadan.png", 200, 220);
    b.pic("gfx/SceneRead06/AyamJagoSayap.png", 110, 90);
    b.pic("gfx/SceneRead06/AyamJagoKepala.png", 90, 100);
    b.pic("gfx/SceneRead06/AyamKecilSayap.png", 30, 20);
    b.pic("gfx/SceneRead06/AyamKecilBadan.png", 60, 60);
    b.pic("gfx/SceneRead06/SambarungaBadan6.png", 200, 280);
    b.pic("gfx/SceneRead06/SambarungaKepala6.png", 130, 130);
    b.pic("gfx/SceneRead06/Telur1.png", 50, 70);  // anchor (0, 0) at x 475
    // With these anchors the first egg covers x 475 to 525 and the second 522 to 572, so they
    // overlap by 3 points. A change of width would move the inner edges.
    b.pic("gfx/SceneRead06/Telur2.png", 50, 70);  // anchor (1, 0) at x 572
    b.overlay("gfx/SceneRead06/Foreground6.png", 1024, 224);
    pageSounds(b, 6);
}

// The second half of the pages, in the same pattern. It runs after storyPages1to6(), so a sound
// that both halves name keeps its earlier entry and gains the later page.
void storyPages7to12(Builder& b) {
    b.usedBy(pageScene(7));
    b.bg("gfx/SceneRead07/Backdrop7.png");
    b.pic("gfx/SceneRead07/SambarungaBahu7.png", 70, 90);
    b.pic("gfx/SceneRead07/SambarungaBadan7.png", 130, 300);
    b.pic("gfx/SceneRead07/SambarungaTangan7.png", 80, 50);
    b.pic("gfx/SceneRead07/PermaisuriBadanJemur.png", 130, 300);
    b.pic("gfx/SceneRead07/PermaisuriTanganJemur.png", 70, 100);
    b.pic("gfx/SceneRead07/Cacing.png", 80, 40);
    b.pic("gfx/SceneRead07/BalonKataSambarunga.png", 240, 170);
    b.pic("gfx/SceneRead07/RajaSiluet.png", 110, 110);
    b.pic("gfx/SceneRead07/BalonKataPermaisuri.png", 240, 170);
    b.pic("gfx/SceneRead07/RajaMuncul.png", 110, 110);
    b.overlay("gfx/SceneRead07/Foreground7.png", 1024, 124);
    b.pic("gfx/SceneRead07/AyamJagoEkor7.png", 100, 120);
    b.pic("gfx/SceneRead07/AyamJagoBadan7.png", 200, 180);
    b.pic("gfx/SceneRead07/AyamJagoKepala7.png", 80, 100);
    b.pic("gfx/SceneRead07/AyamJagoSayap7.png", 110, 80);
    pageSounds(b, 7);

    b.usedBy(pageScene(8));
    b.bg("gfx/SceneRead08/Backdrop8.png");
    b.pic("gfx/SceneRead08/PenontonGendutBadan.png", 130, 240);
    b.pic("gfx/SceneRead08/PenontonGendutKepala.png", 90, 90);
    b.pic("gfx/SceneRead08/PenontonCungkringBadan.png", 80, 260);
    b.pic("gfx/SceneRead08/PenontonCungkringRahangBawah.png", 40, 20);
    b.pic("gfx/SceneRead08/PenontonCungkringKepala.png", 60, 70);
    b.pic("gfx/SceneRead08/PenontonCungkringTangan.png", 40, 80);
    b.pic("gfx/SceneRead08/SambarungaTangan8.png", 100, 40);
    b.pic("gfx/SceneRead08/SambarungaBadan8.png", 130, 300);
    b.pic("gfx/SceneRead08/OrangJengkelKaki.png", 100, 50);
    b.pic("gfx/SceneRead08/OrangJengkelBadan.png", 200, 300);
    b.pic("gfx/SceneRead08/AyamJagoSambarungaEkor.png", 110, 120);
    b.pic("gfx/SceneRead08/AyamJagoSambarungaParuhBawah.png", 30, 15);
    b.pic("gfx/SceneRead08/AyamJagoSambarungaBadan.png", 180, 180);
    b.pic("gfx/SceneRead08/AyamJagoSambarungaKepala.png", 70, 80);
    b.pic("gfx/SceneRead08/AyamJagoSambarungaSayap.png", 100, 80);
    b.pic("gfx/SceneRead08/AyamJagoSambarungaTembolok.png", 30, 30);
    b.pic("gfx/SceneRead08/AyamKlengerBulu.png", 40, 60);
    b.pic("gfx/SceneRead08/AyamKlengerEkor.png", 90, 90);
    b.pic("gfx/SceneRead08/AyamKlengerBadan.png", 180, 100);
    b.pic("gfx/SceneRead08/AyamKlengerBolaMata.png", 24, 24);
    b.pic("gfx/SceneRead08/AyamKlengerKaki.png", 60, 40);
    b.pic("gfx/SceneRead08/AyamKlengerSayap.png", 80, 60);
    pageSounds(b, 8);

    b.usedBy(pageScene(9));
    b.bg("gfx/SceneRead09/Backdrop9.png");
    b.pic("gfx/SceneRead09/Tombak1.png", 260, 30);
    b.pic("gfx/SceneRead09/Tombak2.png", 260, 30);
    b.pic("gfx/SceneRead09/Tameng9.png", 120, 150);
    b.pic("gfx/SceneRead09/RajaBadan9.png", 280, 380);
    b.pic("gfx/SceneRead09/RajaKepala9.png", 120, 120);
    b.pic("gfx/SceneRead09/PengawalBadan9.png", 180, 380);
    b.pic("gfx/SceneRead09/PengawalKepala9.png", 80, 90);
    b.pic("gfx/SceneRead09/PengawalRahangBawah9.png", 40, 20);
    b.pic("gfx/SceneRead09/PengawalTangan9.png", 60, 120);
    // The small b in the name matters, because findAsset() compares paths exactly.
    b.pic("gfx/SceneRead09/Selirbadan9.png", 160, 640);
    b.pic("gfx/SceneRead09/SelirMulut9.png", 24, 12);
    b.pic("gfx/SceneRead09/SelirPupilMata9.png", 30, 12);
    b.pic("gfx/SceneRead09/Teko9.png", 60, 50);
    b.pic("gfx/SceneRead09/Cangkir9.png", 28, 24);
    pageSounds(b, 9);

    b.usedBy(pageScene(10));
    b.bg("gfx/SceneRead10/Backdrop10.png");
    b.pic("gfx/SceneRead10/SelirBadan10.png", 110, 380);
    // A mouth of two frames, 38 x 12 as a file. Page 11's guard has one of the same kind, 22 x 7.
    b.sheet("gfx/SceneRead10/SelirMulut10.png", 19, 12, 2);
    b.pic("gfx/SceneRead10/RajaBahu10.png", 80, 60);
    b.pic("gfx/SceneRead10/RajaBadan10.png", 170, 320);
    b.pic("gfx/SceneRead10/RajaTangan10.png", 90, 60);
    b.pic("gfx/SceneRead10/Pengawal10.png", 110, 460);
    b.pic("gfx/SceneRead10/AyamEkor10.png", 90, 100);
    b.pic("gfx/SceneRead10/SambarungaBadan10.png", 200, 300);
    b.pic("gfx/SceneRead10/SambarungaKepala10.png", 100, 110);
    b.pic("gfx/SceneRead10/AyamParuhBawah10.png", 30, 12);
    b.pic("gfx/SceneRead10/AyamParuhAtas10.png", 30, 12);
    b.pic("gfx/SceneRead10/AyamTembolok10.png", 24, 24);
    b.pic("gfx/SceneRead10/AyamKepala10.png", 60, 60);
    b.pic("gfx/SceneRead10/SambarungaTanganMengelusAyam10.png", 70, 40);
    b.pic("gfx/SceneRead10/BalonKata10.png", 300, 200);
    b.pic("gfx/SceneRead10/BalonKataHarta10.png", 160, 110);
    b.pic("gfx/SceneRead10/BalonKataTaliPancung10.png", 160, 110);
    b.pic("gfx/SceneRead10/BalonKataTombolKalah10.png", 80, 40);
    b.pic("gfx/SceneRead10/BalonKataTombolMenang10.png", 80, 40);
    pageSounds(b, 10);

    b.usedBy(pageScene(11));
    b.bg("gfx/SceneRead11/Backdrop11.png");
    b.pic("gfx/SceneRead11/Mangga11.png", 40, 50);
    b.pic("gfx/SceneRead11/AyamJagoEkor11.png", 110, 120);
    b.pic("gfx/SceneRead11/AyamJagoBadan11.png", 180, 160);
    b.pic("gfx/SceneRead11/AyamJagoSayapTangan11.png", 80, 70);
    b.pic("gfx/SceneRead11/AyamJagoKepala11.png", 70, 80);
    b.pic("gfx/SceneRead11/AyamJagoParuhAtas11.png", 40, 14);
    b.pic("gfx/SceneRead11/AyamJagoParuhBawah11.png", 36, 12);
    b.pic("gfx/SceneRead11/AyamJagoSayapBahu11.png", 90, 80);
    b.pic("gfx/SceneRead11/SambarungaBadan11.png", 110, 300);
    b.pic("gfx/SceneRead11/SambarungaKepala11.png", 100, 110);
    b.pic("gfx/SceneRead11/Jambu11.png", 36, 44);
    b.pic("gfx/SceneRead11/PengawalBadan11.png", 110, 430);
    b.sheet("gfx/SceneRead11/PengawalMulut11.png", 11, 7, 2);
    b.pic("gfx/SceneRead11/RajaTanganSinggasana11.png", 50, 40);
    b.pic("gfx/SceneRead11/RajaBadan11.png", 130, 220);
    b.pic("gfx/SceneRead11/RajaBahu11.png", 60, 60);
    b.pic("gfx/SceneRead11/RajaKaki11.png", 120, 130);
    b.pic("gfx/SceneRead11/RajaKepala11.png", 100, 110);
    b.pic("gfx/SceneRead11/RajaTangan11.png", 50, 40);
    b.pic("gfx/SceneRead11/SelirBahuKanan11.png", 40, 40);
    b.pic("gfx/SceneRead11/SelirBadan11.png", 120, 360);
    b.pic("gfx/SceneRead11/SelirBahu11.png", 40, 40);
    b.pic("gfx/SceneRead11/SelirKepala11.png", 90, 100);
    b.pic("gfx/SceneRead11/SelirTanganKanan11.png", 60, 40);
    b.pic("gfx/SceneRead11/SelirTanganKiri11.png", 50, 40);
    // A strip of full width like the other foregrounds, but 186 high.
    b.overlay("gfx/SceneRead11/Foreground11.png", 1024, 186);
    pageSounds(b, 11);

    b.usedBy(pageScene(12));
    b.bg("gfx/SceneRead12/Backdrop12.png");
    b.pic("gfx/SceneRead12/SambarungaBadan12.png", 130, 200);
    b.pic("gfx/SceneRead12/SambarungaKepala12.png", 90, 100);
    b.pic("gfx/SceneRead12/PengawalTangan12.png", 40, 120);
    b.pic("gfx/SceneRead12/PengawalBadan12.png", 130, 270);
    b.pic("gfx/SceneRead12/PermaisuriBadan12.png", 100, 210);
    b.pic("gfx/SceneRead12/PermaisuriTanganKanan12.png", 40, 60);
    b.pic("gfx/SceneRead12/PermaisuriTelapakTangan12.png", 24, 24);
    b.pic("gfx/SceneRead12/PermaisuriTangan12.png", 40, 60);
    b.pic("gfx/SceneRead12/PermaisuriBahu12.png", 40, 40);
    b.pic("gfx/SceneRead12/RajaTanganKanan12.png", 70, 50);
    b.pic("gfx/SceneRead12/RajaBadan12.png", 200, 300);
    b.pic("gfx/SceneRead12/RajaMahkota12.png", 70, 50);
    b.pic("gfx/SceneRead12/RajaTanganKiri12.png", 70, 50);
    b.pic("gfx/SceneRead12/Rakyat3.png", 110, 110);
    b.pic("gfx/SceneRead12/Rakyat2.png", 140, 100);
    b.pic("gfx/SceneRead12/Rakyat1.png", 110, 100);
    b.pic("gfx/SceneRead12/Rakyat4.png", 110, 160);
    b.pic("gfx/SceneRead12/Rakyat5.png", 100, 190);
    pageSounds(b, 12);
}

// Puzzle pieces, cut from their picture by the puzzle's own cells and final positions.
constexpr int kPuzzleLeft = kPuzzleCentre.x - kPuzzleSide / 2;  // board points, y up
// The board's y points up, so its top edge is the centre plus half the side, while the left edge
// above subtracts it.
constexpr int kPuzzleTop = kPuzzleCentre.y + kPuzzleSide / 2;
constexpr int kFrameMargin = 20;  // Panel*.png around it

// One span of a cell along an axis, grown on the side its final centre leans to.
struct Span {
    // start is measured from the picture's edge and cellOffset from the piece's own edge, so start
    // + cellOffset is where the cell itself begins.
    int start, length, cellOffset;
};
// Finds the span that contains the cell and has the given centre. A cell from 100 to 200 with its
// centre at 160 has tab = 320 - 300 = 20 and becomes 100 to 220. With the centre at 140, tab is
// -20 and the span is 80 to 200, with the cell 20 points in.
Span withTab(int cellStart, int cellLength, int centre) {
    // Doubling both sides keeps the half points of an odd length in whole numbers. Growing one
    // side by the tab moves the centre by half of it, which is exactly the lean.
    const int tab = 2 * centre - (2 * cellStart + cellLength);  // twice the lean, signed
    if (tab >= 0) return {cellStart, cellLength + tab, 0};
    // tab is negative here, so the start moves back, the length grows, and the offset comes out
    // positive.
    return {cellStart + tab, cellLength - tab, -tab};
}

// Lists the pieces of one cut. The folder name, without an ending, also serves as the picture's
// name, which ties the pieces of a level together.
void puzzle(Builder& b, int level, const PuzzleCut& cut) {
    const std::string folder = "gfx/SceneGame02/Puzzle" + std::to_string(level);
    const std::string_view picture = name(folder);
    // Whole-number division: the side has to be a multiple of cols and rows, or the cells would
    // stop short of the right and bottom edges.
    const int cellW = kPuzzleSide / cut.cols, cellH = kPuzzleSide / cut.rows;
    for (std::size_t k = 0; k < cut.finalPos.size(); ++k) {
        // Pieces run row by row from the top left. In a cut of 3 columns, k = 5 gives column 2 and
        // row 1, the last piece of the second row.
        const int col = static_cast<int>(k) % cut.cols, row = static_cast<int>(k) / cut.cols;
        // Across from the picture's left edge, and down from its top edge (the board's y is up).
        const Span across = withTab(col * cellW, cellW, cut.finalPos[k].x - kPuzzleLeft);
        // Subtracting from the top edge turns the board's upward y into a distance down the
        // picture, to match rows counted from the top.
        const Span down = withTab(row * cellH, cellH, kPuzzleTop - cut.finalPos[k].y);
        Asset a = make(name(folder + "/" + std::to_string(k + 1) + ".png"), Kind::Picture, across.length, down.length);
        // x and y place the piece in the whole picture, and cellX and cellY place the cell inside
        // the piece. The numbers start at 1, as the file names do.
        a.piece = {.number = static_cast<int>(k) + 1,
                   .puzzle = picture,
                   .pictureSize = kPuzzleSide,
                   .x = across.start,
                   .y = down.start,
                   .cellX = across.cellOffset,
                   .cellY = down.cellOffset,
                   .cellWidth = cellW,
                   .cellHeight = cellH};
        b.add(std::move(a));
    }
}

// Covers the shared pictures, the four games in turn and then the results. Each block begins with
// its own usedBy(), which must stay ahead of the files it covers.
void games(Builder& b) {
    // Shared by the games and the results scene.
    b.usedBy({gameScene(1), gameScene(2), gameScene(3), gameScene(4), scenes::kResults});
    b.textPanel("gfx/PanelScore.png", 240, 90);
    b.textPanel("gfx/PanelTimer.png", 260, 90);
    b.pic("gfx/ResultsBintangGold.png", 90, 90);
    b.pic("gfx/ResultsBintangAbu.png", 90, 90);
    b.music("sfx/theme_play.mp3", 6.0);
    b.fx("sfx/star.mp3", 0.4);
    b.fx("sfx/starall.mp3", 1.0);
    b.fx("sfx/salah.mp3", 0.4);
    b.fx("sfx/timering.mp3", 1.0);

    // Find the differences: the pictures of a pair stand 490 points apart.
    b.usedBy(gameScene(1));
    // Five pairs, ten pictures. At 470 wide and 490 apart, the two of a pair have a gap of 20
    // between them.
    for (int k = 1; k <= 5; ++k) {
        b.pic(name("gfx/SceneGame01/Gambar" + std::to_string(k) + "A.png"), 470, 520);
        b.pic(name("gfx/SceneGame01/Gambar" + std::to_string(k) + "B.png"), 470, 520);
    }
    b.pic("gfx/SceneGame01/Help.png", 500, 300);
    b.pic("gfx/SceneGame01/crystal.png", 32, 32);
    b.say("sfx/general_dapatkah_kamu_mencari_lima_perbedaan.mp3", "Can you find five differences?");
    b.fx("sfx/timertick.mp3", 0.2);

    // Puzzle: the frames outline the cells of their picture.
    b.usedBy(gameScene(2));
    for (std::size_t level = 0; level < puzzleCuts().size(); ++level) {
        const PuzzleCut& cut = puzzleCuts()[level];
        // The margin is added on both sides, so the frame's inner square is exactly the puzzle's
        // side.
        const int side = kPuzzleSide + 2 * kFrameMargin;
        // The frame is named after its number of pieces, so a cut of nine uses Panel9.png. Two
        // cuts with the same number would share a path, and add() would keep the grid of the
        // first.
        Asset frame = make(name("gfx/SceneGame02/Panel" + std::to_string(cut.finalPos.size()) + ".png"), Kind::Picture,
                           side, side, Fill::Outline);
        frame.grid = {cut.cols, cut.rows, kFrameMargin};
        frame.label = LabelPlace::Corner;  // the board's middle stays clear for the pieces
        b.add(std::move(frame));
    }
    b.textPanel("gfx/SceneGame02/PanelPlay.png", 620, 620);
    b.pic("gfx/SceneGame02/PanelButtonPuzzle.png", 140, 520);
    b.pic("gfx/SceneGame02/Help.png", 420, 260);
    b.pic("gfx/SceneGame02/ButtonPilihJumlahPuzzle.png", 100, 100);
    // Written out because these names have a leading zero, which std::to_string() would not give.
    for (auto n : {"02", "04", "06", "09", "16"})
        b.pic(name(std::string("gfx/SceneGame02/ButtonPuzzle") + n + ".png"), 110, 90);
    // Piece folders are numbered by level from 1, not by piece count: the first cut is Puzzle1.
    for (std::size_t level = 0; level < puzzleCuts().size(); ++level)
        puzzle(b, static_cast<int>(level) + 1, puzzleCuts()[level]);

    // Eggs: the catch area is the basket less 80 points on each side.
    b.usedBy(gameScene(3));
    b.bg("gfx/SceneGame03/Background.png");
    b.sheet("gfx/SceneGame03/Ayam.png", 144, 156, 2);
    // Taking 80 off each side of 260 leaves a catch area 100 wide, so a change of this width
    // changes how hard the game is.
    b.pic("gfx/SceneGame03/Keranjang.png", 260, 120);
    b.pic("gfx/SceneGame03/ApelUtuh.png", 50, 64);
    b.pic("gfx/SceneGame03/ApelPecah.png", 80, 50);
    b.pic("gfx/PoinPlus10.png", 120, 70);
    b.pic("gfx/PoinMinus2.png", 120, 70);
    // The three egg sounds share one length.
    for (auto s : {"sfx/ayambertelur.mp3", "sfx/telursrek.mp3", "sfx/telurpluk.mp3"}) b.fx(s, 0.4);
    b.fx("sfx/timetick.mp3", 0.2);

    // Memory cards: at scale 1 two columns stand 250 apart, at 0.5 seven stand 120 apart.
    b.usedBy(gameScene(4));
    // At 220 wide, cards 250 apart leave a gap of 30. At half scale they are 110 wide and 120
    // apart, which leaves 10.
    b.pic("gfx/SceneGame04/KartuTertutup.png", 220, 260);
    b.pic("gfx/SceneGame04/KartuTerbuka.png", 220, 260);
    // Fourteen pictures of 180 x 180. Centred on an open card of 220 x 260, one leaves 20 at the
    // sides and 40 above and below.
    for (auto p : {"Gambar01Jeruk", "Gambar02Rambutan", "Gambar03Burung", "Gambar04Kipas", "Gambar05Cermin",
                   "Gambar06Vas", "Gambar07Bingkai", "Gambar08Mangkuk", "Gambar09Sigung", "Gambar10Buntelan",
                   "Gambar11Kumbang", "Gambar12Kadal", "Gambar13Telur", "Gambar14AyamJago"})
        b.pic(name(std::string("gfx/SceneGame04/") + p + ".png"), 180, 180);
    b.fx("sfx/kartu.mp3", 0.25);
    b.fx("sfx/kartu_back.mp3", 0.3);

    // Results.
    b.usedBy(scenes::kResults);
    b.backing("gfx/ResultsDialogBox.png", 900, 560);
    b.pic("gfx/ResultsTitle.png", 500, 110);
    b.textPanel("gfx/ResultsPanelSkordanBintang.png", 540, 150);
    b.pic("gfx/ResultsButtonMainLagi.png", 110, 110);
    b.pic("gfx/ResultsButtonMenu.png", 110, 110);
    for (int i = 1; i <= 5; ++i) b.pic(name("gfx/ResultsHasil" + std::to_string(i) + ".png"), 600, 180);
    // One verdict for each result number, in rising order. result1 takes entry 0, "Nice try!", and
    // result5 takes entry 4, so the array and the loop's limit must change together.
    const char* verdicts[] = {"Nice try!", "Good!", "Well done!", "Great!", "Excellent!"};
    for (int i = 1; i <= 5; ++i) b.say(name("sfx/result" + std::to_string(i) + ".mp3"), verdicts[i - 1]);
}

// Adds two assets for each clip, the recording and its word timings, credited to the same scene.
void narration(Builder& b) {
    for (const NarrationClip& clip : narrationClips()) {
        Asset a = make(clip.file, Kind::Narration);
        a.seconds = clip.slotSeconds;
        a.speech = clip.spoken;
        a.page = clip.page;
        a.line = clip.line;
        // Copied before a is moved into the table. The timings keep the clip's length, words, page
        // and line, and differ in path and kind.
        Asset words = a;
        words.path = name(timingsFile(clip.file));
        words.kind = Kind::WordTimings;
        // A page number below 1 marks a clip that belongs to the ending rather than to a page.
        b.usedBy(clip.page >= 1 ? pageScene(clip.page) : scenes::kEnding);
        b.add(std::move(a));
        b.add(std::move(words));
    }
}

// The finished list with its lookup. The index holds positions into assets, so the list must not
// be reordered once it is filled.
struct Table {
    std::vector<Asset> assets;
    std::unordered_map<std::string_view, std::size_t> index;
};

// Built on the first call and kept for the rest of the program; C++ lets one thread build it while
// others wait. The order of the calls inside matters, because the first mention of a path sets its
// kind, size and length.
const Table& table() {
    static const Table t = [] {
        Builder b;
        frontScenes(b);
        storyPages1to6(b);
        storyPages7to12(b);
        games(b);
        narration(b);
        // Fonts come last and state their own scenes, as narration() leaves the last clip's scene
        // set.
        b.usedBy({gameScene(1), gameScene(2), gameScene(3), gameScene(4), scenes::kResults, scenes::kEnding});
        b.font("fonts/MarkerFelt.ttf");
        b.usedBy({scenes::kMenu, scenes::kEnding});
        b.font("fonts/ARLRDBD.TTF");
        Table out;
        out.assets = std::move(b.assets);
        // Builder::add() has already merged repeated paths, so each one goes in once. The keys
        // view literal or interned text and do not depend on the assets staying in place.
        for (std::size_t i = 0; i < out.assets.size(); ++i) out.index.emplace(out.assets[i].path, i);
        return out;
    }();
    return t;
}

}  // namespace

// Returns the same list on each call, in the order the files were first named.
const std::vector<Asset>& allAssets() { return table().assets; }

// The path must match exactly, folder and ending included. An unknown path gives null; otherwise
// the pointer stays valid while the program runs.
const Asset* findAsset(std::string_view path) {
    const Table& t = table();
    auto it = t.index.find(path);
    return it == t.index.end() ? nullptr : &t.assets[it->second];
}

// The switch has no default, so a compiler can warn when a new kind is left out. The "?" after it
// covers a value outside the enum.
std::string_view kindName(Kind kind) {
    switch (kind) {
        case Kind::Picture:
            return "picture";
        case Kind::Sheet:
            return "sheet";
        case Kind::Music:
            return "music";
        case Kind::Effect:
            return "effect";
        case Kind::Narration:
            return "narration";
        case Kind::Font:
            return "font";
        case Kind::WordTimings:
            return "word timings";
    }
    return "?";
}

// Sheets count as pictures. Fonts and word timings belong neither here nor to isSound().
bool isPicture(Kind kind) { return kind == Kind::Picture || kind == Kind::Sheet; }
bool isSound(Kind kind) { return kind == Kind::Music || kind == Kind::Effect || kind == Kind::Narration; }

namespace {
// The two endings that timingsFile() and timingsClip() swap. Sharing them keeps the functions each
// other's inverse.
constexpr std::string_view kClipEnd = ".mp3", kTimingsEnd = ".words.txt";
}  // namespace

// Replaces the ending, so "sfx/tamat.mp3" becomes "sfx/tamat.words.txt". A name without the ending
// gives an empty string, and the match is case-sensitive, so ".MP3" does too.
std::string timingsFile(std::string_view clip) {
    if (!clip.ends_with(kClipEnd)) return "";
    return std::string(clip.substr(0, clip.size() - kClipEnd.size())) + std::string(kTimingsEnd);
}

// Goes the other way, from "sfx/tamat.words.txt" to "sfx/tamat.mp3", and also gives an empty
// string for any other ending.
std::string timingsClip(std::string_view timings) {
    if (!timings.ends_with(kTimingsEnd)) return "";
    return std::string(timings.substr(0, timings.size() - kTimingsEnd.size())) + std::string(kClipEnd);
}

std::string soundFile(std::string_view name) {
    std::string file(name);
    // The length is tested first because size() - 4 is unsigned and would wrap for a shorter name,
    // making compare() throw. "star" becomes "star.mp3", while "star.mp3" is left alone, so
    // applying this twice is harmless.
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".mp3") != 0) file += ".mp3";
    return file;
}

}  // namespace manifest
