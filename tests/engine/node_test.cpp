#include "engine_fixture.h"

using namespace eng;
using enginetest::EngineTest;

namespace {

class NodeTest : public EngineTest {};

std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (auto& c : parent->children()) out.push_back(c->name());
    return out;
}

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
    EXPECT_EQ(c->convertToWorldSpace({0, 0}), (Vec2{110, 110}));
    EXPECT_EQ(c->opacity(), 255);
    p->setFlippedY(true);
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

TEST_F(NodeTest, JsonRoundTrips) {
    Json j = Json::object().set("a", 1).set("b", Json::array({Json("x\"y"), Json(0.1f), Json(true)}));
    bool ok = false;
    Json back = Json::parse(j.dump(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.dump(), j.dump());
    EXPECT_EQ(Json(0.1f).dump(), "0.1");
    Json::parse("{\"a\":", &ok);
    EXPECT_FALSE(ok);
}

}  // namespace
