// The grown-ups' gate before the ways out of the book: the right answer lets the call through,
// a wrong one, a tap beside the answers or the back key close it with nothing called, and while
// it is open no touch reaches the menu behind it.
#include <cctype>
#include <set>
#include <sstream>

#include "app/parental_gate.h"
#include "book_fixture.h"
#include "front/SceneMenu.h"

using namespace booktest;
using eng::Json;

namespace {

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
    bool gateOpen() { return nodeAs<app::ParentalGate>("parentalGate")->isOpen(); }
    std::vector<std::string> gateOps() {
        std::vector<std::string> ops;
        for (const Json& e : events("gate")) ops.push_back(e["op"].asString());
        return ops;
    }
    // The sum the question asks for, read from its words as a grown-up would.
    int askedSum() {
        static const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
        std::istringstream words(nodeAs<eng::Label>("gateQuestion")->text());
        int sum = 0, found = 0;
        for (std::string w; words >> w;) {
            while (!w.empty() && !std::isalpha(static_cast<unsigned char>(w.back()))) w.pop_back();
            for (int n = 0; n < 10; ++n)
                if (w == kWords[n]) sum += n, ++found;
        }
        EXPECT_EQ(found, 2) << nodeAs<eng::Label>("gateQuestion")->text();
        return sum;
    }
    std::string answerName(int i) { return "gateAnswer[" + std::to_string(i) + "]"; }
    int answerValue(int i) {
        return std::stoi(nodeAs<eng::Label>("gateAnswerText[" + std::to_string(i) + "]")->text());
    }
    // The answer that is right, and one that is wrong.
    int answerWhere(bool right) {
        const int sum = askedSum();
        for (int i = 0; i < app::ParentalGate::kAnswers; ++i)
            if ((answerValue(i) == sum) == right) return i;
        ADD_FAILURE() << "no " << (right ? "right" : "wrong") << " answer";
        return 0;
    }
};

// Every way out asks first and is called only after the right answer.
TEST_F(Gate, TheRightAnswerMakesTheCallOfEveryWayOut) {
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

        // The question is read by a grown-up: two numbers in words, three different digits.
        const int sum = askedSum();
        EXPECT_GE(sum, 2);
        EXPECT_LE(sum, 18);
        EXPECT_NE(answerValue(0), answerValue(1));
        EXPECT_NE(answerValue(1), answerValue(2));
        EXPECT_NE(answerValue(0), answerValue(2));

        tap(answerName(answerWhere(true)));
        EXPECT_EQ(javaCalls(c.method), 1);
        EXPECT_FALSE(gateOpen());
        EXPECT_EQ(gateOps(), (std::vector<std::string>{"open", "passed"}));
        EXPECT_TRUE(c.exitDialog ? book().layer<SceneMenu>()->isExitActive()
                                 : book().layer<SceneMenu>()->isSettingsActive());
    }
}

// A wrong answer, a tap beside the answers, and the back key all close the gate with nothing
// called; the back key closes only the gate, not the panel behind it.
TEST_F(Gate, EveryOtherWayClosesItWithNothingCalled) {
    openSettings(gated());
    tap("btnRate");
    tap(answerName(answerWhere(false)));
    EXPECT_FALSE(gateOpen());

    tap("btnMail");
    ASSERT_TRUE(gateOpen());
    host().tap({60, 60});
    EXPECT_FALSE(gateOpen());

    tap("btnMore");
    ASSERT_TRUE(gateOpen());
    book().host().back();
    EXPECT_FALSE(gateOpen());
    EXPECT_TRUE(book().layer<SceneMenu>()->isSettingsActive());

    EXPECT_EQ(gateOps(), (std::vector<std::string>{"open", "closed", "open", "closed", "open", "closed"}));
    for (const char* m : {"showRate", "showMail", "showMore"}) EXPECT_EQ(javaCalls(m), 0) << m;

    // Once closed, the panel answers again: the back key lifts it.
    book().host().back();
    EXPECT_TRUE(book().layer<SceneMenu>()->isMainActive());
}

// While the gate is open a tap on the music switch or the close button behind it does nothing
// there: it only closes the gate.
TEST_F(Gate, ATapDuringTheGateReachesNothingBehindIt) {
    openSettings(gated());
    const auto storeWrites = events("store").size();
    for (const char* behind : {"btnMusik", "btnCloseSetting", "soundCursor"}) {
        SCOPED_TRACE(behind);
        tap("btnRate");
        ASSERT_TRUE(gateOpen());
        const auto touches = events("effect", effect("sfx/touch.mp3")).size();
        tap(behind);
        EXPECT_FALSE(gateOpen());
        EXPECT_TRUE(book().layer<SceneMenu>()->isSettingsActive());
        // Only the gate's own touch sound: no press of the button behind it.
        EXPECT_EQ(events("effect", effect("sfx/touch.mp3")).size(), touches + 1);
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
        asked.insert(nodeAs<eng::Label>("gateQuestion")->text());
        book().host().back();
    }
    EXPECT_GE(asked.size(), 3u);
}

// Off (the desktop and headless default): the menu builds no gate and calls straight away.
TEST_F(Gate, OffTheWaysOutAreCalledAtOnce) {
    openSettings(options());
    tap("btnRate");
    EXPECT_EQ(javaCalls("showRate"), 1);
    EXPECT_TRUE(gateOps().empty());
}

}  // namespace
