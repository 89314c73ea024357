/*
 * Checks the node tree without a screen: the order of children, transforms, tags, sprite sizes,
 * the tree dump and particles that remove themselves, with a JSON round trip at the end. Most
 * tests hang nodes under the fixture's layer and compare results with values worked out by hand.
 * The picture test writes good and damaged PNG files into the test's folder, then loads them
 * through sprites and reads the warnings from stderr. Files must be written before a sprite first
 * asks for them, since a failed picture is remembered.
 */
#include "engine_fixture.h"

using namespace eng;
using enginetest::EngineTest;

namespace {

class NodeTest : public EngineTest {};

// Lists the children in the order the parent holds them, so a test can compare a whole order at
// once.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (auto& c : parent->children()) out.push_back(c->name());
    return out;
}

// Children are sorted by z, and equal z keeps the order of adding: d at -1, then a and c at 0,
// then b and e at 2. Reordering a to the z it already has still moves it behind c.
TEST_F(NodeTest, ZOrderIsStableAndReorderGoesToTheEndOfItsGroup) {
    auto p = addNode();
    const std::pair<const char*, int> kids[] = {{"a", 0}, {"b", 2}, {"c", 0}, {"d", -1}, {"e", 2}};
    for (auto& [n, z] : kids) {
        auto c = Node::create();
        c->setName(n);
        p->addChild(c.get(), z);
    }
    EXPECT_EQ(names(p.get()), (std::vector<std::string>{"d", "a", "c", "b", "e"}));
    p->reorderChild(p->getChildByName("a"), 0);
    EXPECT_EQ(names(p.get()), (std::vector<std::string>{"d", "c", "a", "b", "e"}));
}

// The anchor is the point that sits at the position. With the default centre anchor the box starts
// at 200 - 50 = 150 and 100 - 25 = 75; with the anchor at the corner it starts at the position
// itself, and half scale gives 50 × 25.
TEST_F(NodeTest, BoundingBoxAppliesAnchorScaleAndRotation) {
    auto s = Sprite::create("gfx/box.png");  // 100 × 50
    layer_->addChild(s.get());
    s->setPosition(200, 100);
    EXPECT_EQ(s->boundingBox(), Rect(150, 75, 100, 50));
    s->setAnchorPoint({0, 0});
    s->setScale(0.5f);
    EXPECT_EQ(s->boundingBox(), Rect(200, 100, 50, 25));
    s->setAnchorPoint({0.5f, 0.5f});
    s->setScale(1);
    // A quarter turn about the centre swaps the sides: 50 wide and 100 high around (200, 100), so
    // the corner is at (175, 50). The tolerance takes up the rounding of sine and cosine.
    s->setRotation(90);
    Rect r = s->boundingBox();
    EXPECT_NEAR(r.minX(), 175, 1e-3);
    EXPECT_NEAR(r.minY(), 50, 1e-3);
    EXPECT_NEAR(r.size.width, 50, 1e-3);
    EXPECT_NEAR(r.size.height, 100, 1e-3);
}

TEST_F(NodeTest, RotationIsClockwise) {
    auto p = addNode();
    p->setRotation(90);
    // A point to the right of a node turned a quarter clockwise ends up below it.
    Vec2 w = p->convertToWorldSpace({10, 0});
    EXPECT_NEAR(w.x, 0, 1e-4);
    EXPECT_NEAR(w.y, -10, 1e-4);
}

TEST_F(NodeTest, TransformsPassToChildrenButOpacityDoesNot) {
    auto p = addNode();
    p->setPosition(100, 100);
    p->setScale(2);
    p->setOpacity(10);
    auto c = Node::create();
    c->setPosition(5, 5);
    p->addChild(c.get());
    // The child's offset is scaled before the parent's position is added: 100 + 2 × 5 = 110.
    EXPECT_EQ(c->convertToWorldSpace({0, 0}), (Vec2{110, 110}));
    EXPECT_EQ(c->opacity(), 255);
    p->setFlippedY(true);
    // The flip mirrors within the content height, so y = 5 becomes 20 - 5 = 15, and 100 + 2 × 15 =
    // 130. x is left as it was.
    p->setContentSize({0, 20});
    EXPECT_EQ(c->convertToWorldSpace({0, 0}), (Vec2{110, 130}));
}

TEST_F(NodeTest, ChildrenByTagAreFoundAndRemovedWithTheirActions) {
    auto p = addNode();
    for (int i = 0; i < 3; ++i) {
        auto c = Node::create();
        p->addChild(c.get(), 0, 212 + i);
        c->runAction(forever(rotateBy(1, 90)));
    }
    Node* piece = p->getChildByTag(213);
    ASSERT_NE(piece, nullptr);
    p->removeChildByTag(213);
    EXPECT_EQ(p->getChildByTag(213), nullptr);
    EXPECT_EQ(p->children().size(), 2u);
    // Three endless actions were started; the removed child's must go with it, or the manager
    // would still hold three.
    EXPECT_EQ(director().actionManager().size(), 2u);
}

TEST_F(NodeTest, SpritesTakeTheirSizeFromThePictureOrTheFrame) {
    auto whole = Sprite::create("gfx/box.png");
    EXPECT_EQ(whole->contentSize(), (Size{100, 50}));
    auto frame = Sprite::create("gfx/sheet.png", Rect(100, 0, 80, 90));
    EXPECT_EQ(frame->contentSize(), (Size{80, 90}));
    EXPECT_EQ(frame->textureRect(), Rect(100, 0, 80, 90));
    EXPECT_EQ(director().textureCache().size(), 2u);
    // A missing picture gives an empty sprite and one warning, however often it is asked for.
    auto missing = Sprite::create("gfx/nothere.png");
    Sprite::create("gfx/nothere.png");
    EXPECT_EQ(missing->contentSize(), (Size{0, 0}));
    EXPECT_EQ(director().files().missing().size(), 1u);
}

// Headless nothing is decoded, but a file is only taken when it is a whole PNG of a size a phone
// takes; anything else warns once with its fault and, when the asked size is known, stands in as
// a missing picture of that size.
TEST_F(NodeTest, APictureIsTakenOnlyWhenItIsAWholePngOfASizeAPhoneTakes) {
    using enginetest::PngBytes;
    const std::vector<uint8_t> whole = enginetest::pngBytes(40, 30);
    // Works on a copy, so each damage starts from the same intact file.
    auto damaged = [&](auto&& change) {
        std::vector<uint8_t> b = whole;
        change(b);
        return b;
    };
    PngBytes noPixels, noEnd;
    noPixels.chunk("IHDR", PngBytes::header(40, 30));
    noPixels.chunk("IEND", {});
    noEnd.chunk("IHDR", PngBytes::header(40, 30));
    noEnd.chunk("IDAT", PngBytes::pixels(40, 30));
    PngBytes oddDepth;  // checksums right, but no PNG has 7-bit RGBA
    std::vector<uint8_t> header = PngBytes::header(40, 30);
    // The bit depth follows the 8 bytes of width and height. It is changed before the chunk is
    // made, so the checksum matches the wrong value.
    header[8] = 7;
    oddDepth.chunk("IHDR", header);
    oddDepth.chunk("IDAT", PngBytes::pixels(40, 30));
    oddDepth.chunk("IEND", {});
    PngBytes huge;  // only the header, which claims 60000 x 60000
    huge.chunk("IHDR", PngBytes::header(60000, 60000));
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        Size size;  // {0, 0}: taken as it is
        std::string warning;
    };
    const std::string decode = "cannot decode picture";
    // The end chunk takes 12 bytes, so cutting 20 also removes the pixel chunk's checksum and the
    // zlib one. The byte 30 from the end is a pixel, so flipping a bit there leaves the structure
    // whole but breaks the checksums. Widths of 4096 and 4097 stand on either side of the limit.
    const std::vector<Case> cases = {
        {"gfx/whole.png", whole, {}, ""},
        {"gfx/widest.png", enginetest::pngBytes(4096, 1), {}, ""},
        {"gfx/cut.png", damaged([](auto& b) { b.resize(b.size() - 20); }), {64, 48}, decode},
        {"gfx/flipped.png", damaged([](auto& b) { b[b.size() - 30] ^= 0x10; }), {64, 48}, decode},
        {"gfx/oddDepth.png", oddDepth.bytes(), {64, 48}, decode},
        {"gfx/nopixels.png", noPixels.bytes(), {64, 48}, decode},
        {"gfx/noend.png", noEnd.bytes(), {64, 48}, decode},
        {"gfx/text.png", {'h', 'e', 'l', 'l', 'o'}, {64, 48}, decode},
        {"gfx/toowide.png", enginetest::pngBytes(4097, 1), {64, 48}, "is 4097 x 1 pixels, more than the 4096 a side"},
        {"gfx/huge.png", huge.bytes(), {64, 48}, "is 60000 x 60000 pixels, more than the 4096 a side"},
        {"gfx/gone.png", {}, {64, 48}, "missing asset \"gfx/gone.png\""},
    };
    // The missing picture must not be written, not even as an empty file, or it would fail as
    // damaged rather than absent.
    for (const Case& c : cases)
        if (c.file != std::string("gfx/gone.png")) enginetest::writeBytes(dir_ / c.file, c.bytes);
    // The size given differs from the 40 × 30 in the damaged files, so a sprite of 64 × 48 shows
    // that its size came from here and not from a header.
    director().textureCache().setMissingPictureSize([](const std::string& path) {
        return path == "gfx/unknown.png" ? Size{} : Size{64, 48};
    });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ::testing::internal::CaptureStderr();
        auto sprite = Sprite::create(c.file);
        // The second request falls within the captured output, so a repeated warning would show
        // up.
        Sprite::create(c.file);
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(sprite->texture(), nullptr);
        if (c.warning.empty()) {
            EXPECT_FALSE(sprite->texture()->isMissing());
            EXPECT_TRUE(warnings.empty()) << warnings;
            continue;
        }
        EXPECT_TRUE(sprite->texture()->isMissing());
        EXPECT_EQ(sprite->contentSize(), c.size);
        EXPECT_EQ(warnings.find("warning: "), 0u) << warnings;
        EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
        // With the text starting at the prefix, a first line break at the very end means there is
        // exactly one line.
        EXPECT_EQ(warnings.find('\n'), warnings.size() - 1) << "one warning: " << warnings;
        EXPECT_NE(host_->first("texture", Json::object().set("op", "missing").set("file", c.file)), nullptr);
    }
    EXPECT_EQ(Sprite::create("gfx/whole.png")->contentSize(), (Size{40, 30}));
    // A frame of a missing sheet keeps its rectangle; a picture of no known size stays empty.
    auto frame = Sprite::create("gfx/gone.png", Rect(16, 0, 16, 48));
    EXPECT_EQ(frame->contentSize(), (Size{16, 48}));
    EXPECT_TRUE(frame->texture()->isMissing());
    EXPECT_EQ(Sprite::create("gfx/unknown.png")->texture(), nullptr);
}

// The box is added first but has the higher z, so the label must lead the list.
TEST_F(NodeTest, DumpShowsTheNamedTreeInDrawingOrder) {
    auto s = Sprite::create("gfx/box.png");
    s->setName("box");
    s->setPosition(1, 2);
    layer_->addChild(s.get(), 3, 9);
    auto label = Label::create("Hello", "Arial", 20);
    label->setName("textLine1");
    layer_->addChild(label.get(), 1);
    Json tree = layer_->dumpTree();
    ASSERT_EQ(tree["children"].size(), 2u);
    const Json& first = tree["children"][0];
    EXPECT_EQ(first["name"].asString(), "textLine1");
    EXPECT_EQ(first["text"].asString(), "Hello");
    const Json& box = tree["children"][1];
    EXPECT_EQ(box["kind"].asString(), "Sprite");
    EXPECT_EQ(box["file"].asString(), "gfx/box.png");
    EXPECT_EQ(box["z"].asNumber(), 3);
    EXPECT_EQ(box["tag"].asNumber(), 9);
    EXPECT_EQ(box["size"].dump(), "[100,50]");
    EXPECT_EQ(box["pos"].dump(), "[1,2]");
}

// After 0.3 s particles are still being made; by 2.3 s both the duration and the particles' lives
// are over. The test's own reference keeps the node alive, so its parent can still be asked for.
TEST_F(NodeTest, ParticlesRemoveThemselvesWhenFinished) {
    auto p = ParticleFlower::create("gfx/box.png");
    p->setDuration(0.5f);
    p->setLife(0.5f);
    p->setAutoRemoveOnFinish(true);
    layer_->addChild(p.get());
    run(0.3);
    EXPECT_FALSE(p->particles().empty());
    run(2);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_TRUE(layer_->children().empty());
}

// The quote inside the string has to be escaped and read back. A float 0.1 is slightly off as a
// double, yet must be written as 0.1.
TEST_F(NodeTest, JsonRoundTrips) {
    Json j = Json::object().set("a", 1).set("b", Json::array({Json("x\"y"), Json(0.1f), Json(true)}));
    bool ok = false;
    Json back = Json::parse(j.dump(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.dump(), j.dump());
    EXPECT_EQ(Json(0.1f).dump(), "0.1");
    // `ok` is still true from the first parse, so a failed parse has to clear it.
    Json::parse("{\"a\":", &ok);
    EXPECT_FALSE(ok);
}

}  // namespace
