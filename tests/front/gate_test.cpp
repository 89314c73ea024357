// The grown-ups' gate before the ways out of the book: typing the sum the question asks lets the
// call through, a wrong sum locks the keys for a pause and asks anew, a tap beside the panel or
// the back key close it with nothing called, and while it is open no touch reaches the menu
// behind it. The question comes from the platform's real randomness (injected here where a test
// needs to know it), never from the book's generator the games draw from.
#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "app/parental_gate.h"
#include "book_fixture.h"
#include "front/SceneMenu.h"

using namespace booktest;
using eng::Json;

namespace {

using app::ParentalGate;

class Gate : public BookTest {
protected:
    book::BookHost::Options gated() {
        auto o = options();
        o.parentalGate = true;
        return o;
    }
    // The menu on `o` with the settings panel open.
    void openSettings(book::BookHost::Options o) {
        start(std::move(o), &SceneMenu::scene);
        at(3.0);
        tap("btnMenu");
        at(4.1);
        ASSERT_TRUE(book().layer<SceneMenu>()->isSettingsActive());
    }
    void openExitDialog() {
        start(gated(), &SceneMenu::scene);
        at(3.0);
        book().host().back();
        at(4.1);
        ASSERT_TRUE(book().layer<SceneMenu>()->isExitActive());
    }
    ParentalGate* gate() { return nodeAs<ParentalGate>("parentalGate"); }
    bool gateOpen() { return gate()->isOpen(); }
    std::vector<std::string> gateOps() {
        std::vector<std::string> ops;
        for (const Json& e : events("gate")) ops.push_back(e["op"].asString());
        return ops;
    }
    std::string question() { return nodeAs<eng::Label>("gateQuestion")->text(); }
    // The two numbers the question asks to add, read from its words as a grown-up would.
    std::vector<int> askedNumbers() {
        static const std::map<std::string, int> kWords{
            {"one", 1},       {"two", 2},       {"three", 3},    {"four", 4},     {"five", 5},       {"six", 6},
            {"seven", 7},     {"eight", 8},     {"nine", 9},     {"ten", 10},     {"eleven", 11},    {"twelve", 12},
            {"thirteen", 13}, {"fourteen", 14}, {"fifteen", 15}, {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18},
            {"nineteen", 19}, {"twenty", 20},   {"thirty", 30},  {"forty", 40},   {"fifty", 50},     {"sixty", 60},
            {"seventy", 70},  {"eighty", 80},   {"ninety", 90}};
        std::string text = question();
        for (char& c : text)
            if (!std::isalpha(static_cast<unsigned char>(c))) c = ' ';
        std::istringstream words(text);
        std::vector<int> numbers;
        bool inNumber = false;
        for (std::string w; words >> w;) {
            auto it = kWords.find(w);
            // "twenty-three" reads as two words that make one number.
            if (it != kWords.end()) {
                if (inNumber)
                    numbers.back() += it->second;
                else
                    numbers.push_back(it->second);
            }
            inNumber = it != kWords.end() && it->second >= 20 && it->second % 10 == 0;
        }
        EXPECT_EQ(numbers.size(), 2u) << question();
        return numbers;
    }
    int askedSum() {
        int sum = 0;
        for (int n : askedNumbers()) sum += n;
        return sum;
    }
    void typeNumber(int n) {
        tap("gateKey[" + std::to_string(n / 10) + "]");
        tap("gateKey[" + std::to_string(n % 10) + "]");
    }
    static int wrongFor(int sum) { return sum == 99 ? 98 : sum + 1; }
    std::string typed() {
        return nodeAs<eng::Label>("gateDigitText[0]")->text() + nodeAs<eng::Label>("gateDigitText[1]")->text();
    }
    // The pictures on the cards of a memory game's dump, card by card.
    static std::vector<std::string> dealtPictures(const Json& node) {
        std::vector<std::string> files;
        if (node["name"].asString() == "picture") files.push_back(node["file"].asString());
        for (const Json& child : node["children"].items())
            for (std::string& f : dealtPictures(child)) files.push_back(std::move(f));
        return files;
    }
    size_t touchSounds() { return events("effect", effect("sfx/touch.mp3")).size(); }
};

// Every way out asks first and is called only after a grown-up types the sum, in one go.
TEST_F(Gate, TheRightSumMakesTheCallOfEveryWayOut) {
    struct Case {
        const char* button;
        const char* method;
        bool exitDialog;
    };
    for (Case c : {Case{"btnRate", "showRate", false}, Case{"btnMail", "showMail", false},
                   Case{"btnMore", "showMore", false}, Case{"btnReview", "showRate", true}}) {
        SCOPED_TRACE(c.button);
        if (c.exitDialog)
            openExitDialog();
        else
            openSettings(gated());
        tap(c.button);
        EXPECT_TRUE(gateOpen());
        EXPECT_EQ(javaCalls(c.method), 0);
        EXPECT_EQ(gateOps(), std::vector<std::string>{"open"});

        // Two numbers in words whose sum has two digits.
        const int sum = askedSum();
        EXPECT_GE(sum, 11);
        EXPECT_LE(sum, 99);

        tap("gateKey[" + std::to_string(sum / 10) + "]");
        EXPECT_EQ(typed(), std::to_string(sum / 10));
        EXPECT_EQ(javaCalls(c.method), 0);
        tap("gateKey[" + std::to_string(sum % 10) + "]");
        EXPECT_EQ(javaCalls(c.method), 1);
        EXPECT_FALSE(gateOpen());
        EXPECT_EQ(gateOps(), (std::vector<std::string>{"open", "passed"}));
        EXPECT_TRUE(c.exitDialog ? book().layer<SceneMenu>()->isExitActive()
                                 : book().layer<SceneMenu>()->isSettingsActive());
    }
}

// A slip of the finger on the first digit is taken back with the clear key, no pause.
TEST_F(Gate, TheClearKeyTakesBackATypedDigit) {
    openSettings(gated());
    tap("btnRate");
    const int sum = askedSum();
    tap("gateKey[0]");
    EXPECT_EQ(typed(), "0");
    tap("gateClear");
    EXPECT_EQ(typed(), "");
    typeNumber(sum);
    EXPECT_EQ(javaCalls("showRate"), 1);
    EXPECT_EQ(gateOps(), (std::vector<std::string>{"open", "passed"}));
}

// A wrong sum keeps the gate up with its keys dead for the pause, closing and opening again does
// not cut it short, and only then comes a new question, which the right sum passes.
TEST_F(Gate, AWrongSumLocksTheKeysForThePause) {
    openSettings(gated());
    tap("btnRate");
    const std::string first = question();
    typeNumber(wrongFor(askedSum()));
    const double wrongAt = host().now();
    EXPECT_TRUE(gateOpen());
    EXPECT_TRUE(gate()->isLocked());
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(gateOps(), (std::vector<std::string>{"open", "wrong"}));

    // Keys during the pause: no digit, no sound; nor after the back key and a new opening.
    at(wrongAt + 1.0);
    const auto sounds = touchSounds();
    for (int d = 0; d < ParentalGate::kKeys; ++d) tap("gateKey[" + std::to_string(d) + "]");
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(touchSounds(), sounds);
    book().host().back();
    tap("btnRate");
    ASSERT_TRUE(gateOpen());
    EXPECT_TRUE(gate()->isLocked());
    at(wrongAt + ParentalGate::kWrongPause - kSlack);
    EXPECT_TRUE(gate()->isLocked());
    tap("gateKey[1]");
    EXPECT_EQ(typed(), "");

    at(wrongAt + ParentalGate::kWrongPause + kSlack);
    EXPECT_FALSE(gate()->isLocked());
    EXPECT_NE(question(), first);
    typeNumber(askedSum());
    EXPECT_EQ(javaCalls("showRate"), 1);
    EXPECT_EQ(gateOps(), (std::vector<std::string>{"open", "wrong", "closed", "open", "passed"}));
}

// A tap beside the panel and the back key close the gate with nothing called; the back key
// closes only the gate, not the panel behind it.
TEST_F(Gate, BesideThePanelOrTheBackKeyClosesItWithNothingCalled) {
    openSettings(gated());
    tap("btnMail");
    ASSERT_TRUE(gateOpen());
    tap("gateKey[4]");
    host().tap({60, 60});
    EXPECT_FALSE(gateOpen());

    tap("btnMore");
    ASSERT_TRUE(gateOpen());
    EXPECT_EQ(typed(), "");  // what was typed went with the closing
    book().host().back();
    EXPECT_FALSE(gateOpen());
    EXPECT_TRUE(book().layer<SceneMenu>()->isSettingsActive());

    EXPECT_EQ(gateOps(), (std::vector<std::string>{"open", "closed", "open", "closed"}));
    for (const char* m : {"showRate", "showMail", "showMore"}) EXPECT_EQ(javaCalls(m), 0) << m;

    // Once closed, the panel answers again: the back key lifts it.
    book().host().back();
    EXPECT_TRUE(book().layer<SceneMenu>()->isMainActive());
}

// While the gate is open a tap where the music switch, the close button or the volume knob lie
// behind it does nothing there: no press, no switch, no store write.
TEST_F(Gate, ATapDuringTheGateReachesNothingBehindIt) {
    openSettings(gated());
    const auto storeWrites = events("store").size();
    for (const char* behind : {"btnMusik", "btnCloseSetting", "soundCursor"}) {
        SCOPED_TRACE(behind);
        tap("btnRate");
        ASSERT_TRUE(gateOpen());
        const auto sounds = touchSounds();
        tap(behind);
        at(host().now() + 0.3);
        EXPECT_EQ(node(behind)->scale(), 1.0f);  // no press pulse
        EXPECT_TRUE(book().layer<SceneMenu>()->isSettingsActive());
        // At most the gate's own touch sound.
        EXPECT_LE(touchSounds(), sounds + 1);
        if (gateOpen()) book().host().back();
    }
    EXPECT_EQ(events("store").size(), storeWrites);
    EXPECT_TRUE(GlobalVar::isMusicEnable());
    EXPECT_EQ(javaCalls("setVolume"), 0);
}

TEST_F(Gate, EachOpeningAsksANewQuestion) {
    openSettings(gated());
    std::set<std::string> asked;
    for (int i = 0; i < 6; ++i) {
        tap("btnRate");
        asked.insert(question());
        book().host().back();
    }
    EXPECT_GE(asked.size(), 3u);
}

// Every sum from 11 to 99 is asked, so none is a better guess than another, and its two numbers
// add digit by digit without carrying.
TEST_F(Gate, QuestionsCoverEverySumAndAddWithoutCarrying) {
    openSettings(gated());
    eng::director().setRealRandomSource([g = std::mt19937(3)]() mutable { return uint32_t(g()); });
    std::set<int> sums;
    for (int i = 0; i < 3000; ++i) {
        tap("btnRate");
        const std::vector<int> n = askedNumbers();
        ASSERT_EQ(n.size(), 2u);
        EXPECT_GE(std::min(n[0], n[1]), 1) << question();
        EXPECT_LE(n[0] % 10 + n[1] % 10, 9) << question();
        sums.insert(n[0] + n[1]);
        book().host().back();
    }
    EXPECT_EQ(sums.size(), 89u);
    EXPECT_EQ(*sums.begin(), 11);
    EXPECT_EQ(*sums.rbegin(), 99);
}

// The first question after a start is not the same every time: it comes from the platform's
// randomness, and wholly from it (one source given twice asks the same).
TEST_F(Gate, TheFirstQuestionDependsOnTheRandomSourceAlone) {
    auto firstQuestion = [this](std::function<uint32_t()> source) {
        openSettings(gated());
        if (source) eng::director().setRealRandomSource(std::move(source));
        tap("btnRate");
        return question();
    };
    std::set<std::string> platform;
    for (int i = 0; i < 4; ++i) platform.insert(firstQuestion(nullptr));
    EXPECT_GE(platform.size(), 2u);

    auto seeded = [](unsigned seed) { return [g = std::mt19937(seed)]() mutable { return uint32_t(g()); }; };
    const std::string one = firstQuestion(seeded(1));
    EXPECT_EQ(firstQuestion(seeded(1)), one);
    std::set<std::string> others{one};
    for (unsigned seed = 2; seed <= 4; ++seed) others.insert(firstQuestion(seeded(seed)));
    EXPECT_GE(others.size(), 3u);
}

// The games' numbers come out as they would without the gate: asking, answering wrongly and
// rightly draws nothing from the book's generator, and the unseeded memory game deals the same.
TEST_F(Gate, TheGamesDrawTheSameNumbersWhateverTheGateAsked) {
    auto dealtAfterMenu = [this](bool useGate) {
        openSettings(gated());
        eng::director().srand48(20240607);
        if (useGate) {
            tap("btnRate");
            typeNumber(wrongFor(askedSum()));
            at(host().now() + ParentalGate::kWrongPause + 0.1);
            typeNumber(askedSum());
            tap("btnMail");
            book().host().back();
        }
        at(10.0);
        book().host().back();
        at(11.2);
        tap("btnBermain");
        at(12.4);
        tap("btnPermainan[3]");
        at(16.0);
        const Json dump = book().dump();
        EXPECT_EQ(dump["scene"].asString(), "SceneGame04");
        return dealtPictures(dump["tree"]);
    };
    const std::vector<std::string> withGate = dealtAfterMenu(true);
    EXPECT_EQ(javaCalls("showRate"), 1);
    EXPECT_EQ(withGate.size(), 4u);
    EXPECT_EQ(withGate, dealtAfterMenu(false));
}

// A child who cannot read taps the gate's keys at random: over ten thousand tries (a try ends
// when two digits stand typed) it gets through about one time in a hundred, never more.
TEST_F(Gate, RandomTappingOfTheKeysPassesAboutOnceInAHundredTries) {
    ParentalGate* g = nullptr;
    start(gated(), [&g] {
        auto scene = eng::Scene::create();
        auto gateLayer = ParentalGate::create();
        g = gateLayer.get();
        scene->addChild(gateLayer.get());
        return scene;
    });
    at(0.1);
    ASSERT_NE(g, nullptr);
    eng::director().setRealRandomSource([r = std::mt19937(7)]() mutable { return uint32_t(r()); });
    std::mt19937 child(11);
    std::vector<eng::Vec2> keys;
    for (int d = 0; d < ParentalGate::kKeys; ++d) keys.push_back(centre(node("gateKey[" + std::to_string(d) + "]")));
    keys.push_back(centre(node("gateClear")));
    std::uniform_int_distribution<size_t> anyKey(0, keys.size() - 1);

    constexpr int kTries = 10000;
    int passed = 0;
    for (int t = 0; t < kTries; ++t) {
        bool through = false;
        g->ask([&through] { through = true; });
        for (int taps = 0; g->isOpen() && !g->isLocked(); ++taps) {
            ASSERT_LT(taps, 1000) << "the keys take no taps";
            host().tap(keys[anyKey(child)]);
        }
        passed += through;
        if (g->isLocked()) {
            g->backKey();
            at(host().now() + ParentalGate::kWrongPause + kFrame);
        }
    }
    EXPECT_LE(passed, kTries * 13 / 1000);
    EXPECT_GE(passed, kTries * 7 / 1000);
}

// Off (the desktop and headless default): the menu builds no gate and calls straight away.
TEST_F(Gate, OffTheWaysOutAreCalledAtOnce) {
    openSettings(options());
    tap("btnRate");
    EXPECT_EQ(javaCalls("showRate"), 1);
    EXPECT_TRUE(gateOps().empty());
}

}  // namespace
