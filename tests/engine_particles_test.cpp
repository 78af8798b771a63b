// Particle emitters from small property-list fixtures written into a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::Vec2;
using kitchen_test::Harness;
using kitchen_test::TempDir;

using Keys = std::map<std::string, std::string>;

// A still, white, long-lived emitter; tests override what they look at.
Keys baseKeys() {
    return {{"maxParticles", "100"},      {"duration", "-1"},          {"particleLifespan", "2"},
            {"emitterType", "0"},         {"angle", "90"},             {"speed", "0"},
            {"startParticleSize", "6"},   {"finishParticleSize", "-1"}, {"startColorRed", "1"},
            {"startColorGreen", "1"},     {"startColorBlue", "1"},     {"startColorAlpha", "1"},
            {"finishColorRed", "1"},      {"finishColorGreen", "1"},   {"finishColorBlue", "1"},
            {"finishColorAlpha", "1"},    {"blendFuncSource", "1"},    {"blendFuncDestination", "771"},
            {"textureFileName", "spark.png"}};
}

void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

std::string plist(const Keys& keys) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : keys) {
        bool isText = k == "textureFileName";
        s += "  <key>" + k + "</key><" + (isText ? "string" : "real") + ">" + v + "</" + (isText ? "string" : "real") +
             ">\n";
    }
    return s + "</dict>\n</plist>\n";
}

void writePicture(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::vector<unsigned char> white(8 * 8 * 4, 255);
    engine::Image img;
    ASSERT_TRUE(img.initWithRawData(white.data(), 8, 8));
    ASSERT_TRUE(img.saveToFile(path));
}

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        std::srand(7);
        writePicture(m_dir.path() + "/spark.png");
        m_scene = engine::Scene::create();
        m_h.runScene(m_scene);
    }
    // Writes the keys as a fixture file and loads it.
    ParticleSystem* load(const Keys& keys, const std::string& name = "fx.plist") {
        std::string path = m_dir.path() + "/" + name;
        writeFile(path, plist(keys));
        return ParticleSystem::create(path);
    }
    Harness m_h;
    TempDir m_dir;
    engine::Scene* m_scene = nullptr;
};

TEST_F(Particles, FixtureParses) {
    Keys k = baseKeys();
    k["gravityx"] = "3";
    k["gravityy"] = "-120";
    k["finishParticleSize"] = "2";
    k["blendFuncSource"] = "770";
    k["blendFuncDestination"] = "1";
    k["startColorGreen"] = "0.5";
    k["duration"] = "0.75";
    ParticleSystem* ps = load(k);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getTotalParticles(), 100u);
    EXPECT_FLOAT_EQ(ps->getLife(), 2);
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 50);  // maxParticles / particleLifespan
    EXPECT_FLOAT_EQ(ps->getDuration(), 0.75f);
    EXPECT_EQ(ps->getGravity(), Vec2(3, -120));
    EXPECT_FLOAT_EQ(ps->getEndSize(), 2);
    EXPECT_FLOAT_EQ(ps->getStartColor().g, 0.5f);
    EXPECT_EQ(ps->getBlendFunc(), engine::BlendFunc::additive());
    EXPECT_EQ(ps->getEmitterMode(), ParticleSystem::Mode::Gravity);
    EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::Free);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->getPath(), m_dir.path() + "/spark.png");
    EXPECT_TRUE(m_h.log().lines().empty());
    // The quad emitter reads the same file.
    EXPECT_NE(ParticleSystemQuad::create(m_dir.path() + "/fx.plist"), nullptr);

    // A picture not beside the file is looked up under the resource root.
    TempDir root;
    writePicture(root.path() + "/pics/dot.png");
    engine::FileUtils::getInstance()->setResourceRoot(root.path() + "/");
    k["textureFileName"] = "pics/dot.png";
    ParticleSystem* fromRoot = load(k, "sub/other.plist");
    ASSERT_NE(fromRoot, nullptr);
    EXPECT_EQ(fromRoot->getTexture()->getPath(), root.path() + "/pics/dot.png");
}

TEST_F(Particles, EmitsAtTheRateUntilFull) {
    ParticleSystem* ps = load(baseKeys());  // 50 a second, living 2 s, 100 at most
    ASSERT_NE(ps, nullptr);
    m_scene->addChild(ps);
    m_h.advance(1.0f);
    EXPECT_NEAR(ps->getParticleCount(), 50.0, 2.0);
    m_h.advance(0.5f);
    EXPECT_NEAR(ps->getParticleCount(), 75.0, 2.0);
    m_h.advance(3.0f);  // the first ones die as new ones come: it stays full
    EXPECT_NEAR(ps->getParticleCount(), 100.0, 2.0);
    EXPECT_TRUE(ps->isActive());
    ps->stopSystem();
    m_h.advance(2.1f);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), m_scene);  // no auto-remove asked for
}

TEST_F(Particles, RemovesItselfAfterDurationAndLife) {
    Keys k = baseKeys();
    k["maxParticles"] = "40";
    k["particleLifespan"] = "0.5";
    ParticleSystem* ps = load(k);
    ASSERT_NE(ps, nullptr);
    ps->setDuration(1.0f);
    ps->setAutoRemoveOnFinish(true);
    engine::RefPtr<ParticleSystem> keep(ps);
    m_scene->addChild(ps);
    m_h.advance(0.95f);
    EXPECT_TRUE(ps->isActive());
    m_h.advance(0.1f);
    EXPECT_FALSE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u);
    m_h.advance(0.35f);  // 1.4 s: the last particles live until about 1.5 s
    EXPECT_EQ(ps->getParent(), m_scene);
    m_h.advance(0.2f);
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    m_h.advance(0.1f);  // and nothing runs for it any more

    // An emitter that emits nothing (no life in the file, or a rate of 0) still ends on time
    // and leaves: every decoration placed starts one, none may stay behind.
    struct Case {
        const char* what;
        const char* life;
        float rate;  // < 0: as the file gives it
    };
    const Case silent[] = {{"no life", "0", -1}, {"negative life", "-1", -1}, {"rate set to 0", "0.5", 0}};
    for (const Case& c : silent) {
        k["particleLifespan"] = c.life;
        ParticleSystem* quiet = load(k);
        ASSERT_NE(quiet, nullptr) << c.what;
        if (c.rate >= 0) quiet->setEmissionRate(c.rate);
        quiet->setDuration(0.5f);
        quiet->setAutoRemoveOnFinish(true);
        m_scene->addChild(quiet);
        m_h.advance(0.6f);
        const auto& children = m_scene->getChildren();
        EXPECT_EQ(std::count(children.begin(), children.end(), quiet), 0) << c.what;
    }
}

TEST_F(Particles, BadFilesGiveNullAndOneLogLine) {
    Keys noPicture = baseKeys();
    noPicture["textureFileName"] = "nope.png";
    Keys noName = baseKeys();
    noName.erase("textureFileName");
    Keys none = baseKeys();
    none["maxParticles"] = "0";
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
    };
    const Case cases[] = {
        {"missing file", ""},
        {"not XML", "this is { not xml"},
        {"XML but no property list", "<?xml version=\"1.0\"?><root><dict/></root>"},
        {"picture missing", plist(noPicture)},
        {"no picture named", plist(noName)},
        {"corrupt picture", plist(Keys{{"maxParticles", "5"}, {"textureFileName", "broken.png"}})},
        {"no particles", plist(none)},
    };
    writeFile(m_dir.path() + "/broken.png", "not a png");
    for (const Case& c : cases) {
        std::string path = m_dir.path() + "/case.plist";
        fs::remove(path);
        if (!c.text.empty()) writeFile(path, c.text);
        m_h.log().clear();
        EXPECT_EQ(ParticleSystem::create(path), nullptr) << c.what;
        EXPECT_EQ(m_h.log().lines().size(), 1u) << c.what;
    }
}

TEST_F(Particles, OddNumbersAreTamed) {
    Keys k = baseKeys();
    k["maxParticles"] = "1e9";  // more than one draw call holds
    k["blendFuncSource"] = "-5";
    k["blendFuncDestination"] = "nonsense";
    k["particleLifespan"] = "1e-9";
    ParticleSystem* ps = load(k);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getTotalParticles(), ParticleSystem::kMaxParticles);
    EXPECT_EQ(ps->getBlendFunc(), engine::BlendFunc::premultiplied());
    m_scene->addChild(ps);
    m_h.advance(0.05f);  // fills at once, dies at once, never more than the total
    EXPECT_LE(ps->getParticleCount(), ParticleSystem::kMaxParticles);
}

// White particles that stay where they are born; reads which screen points are lit.
class ParticleSpaces : public Particles {
protected:
    bool lit(const std::vector<unsigned char>& px, int w, int h, Vec2 p) {
        const unsigned char* q = &px[(static_cast<size_t>(h - 1 - static_cast<int>(p.y)) * w + static_cast<int>(p.x)) * 4];
        return q[0] > 200 && q[1] > 200 && q[2] > 200;
    }
};

TEST_F(ParticleSpaces, PositionTypesAndOneDrawCall) {
    using PT = ParticleSystem::PositionType;
    struct Case {
        PT type;
        Vec2 expected;  // where the particles are after parent and emitter have moved
    };
    // Emitted at world (100, 100) from a parent at (50, 0); then the parent moves by
    // (200, 0) and the emitter by (0, 200).
    const Case cases[] = {{PT::Free, {100, 100}}, {PT::Relative, {300, 100}}, {PT::Grouped, {300, 300}}};
    const Vec2 all[] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    for (const Case& c : cases) {
        engine::Node* parent = engine::Node::create();
        parent->setPosition(50, 0);
        m_scene->addChild(parent);
        ParticleSystem* ps = load(baseKeys());
        ASSERT_NE(ps, nullptr);
        ps->setPositionType(c.type);
        ps->setPosition(50, 100);
        parent->addChild(ps);
        m_h.advance(0.3f);
        ps->stopSystem();
        parent->setPosition(250, 0);
        ps->setPosition(50, 300);
        std::vector<unsigned char> px;
        int w = 0, h = 0;
        ASSERT_TRUE(m_h.readPixels(px, w, h));
        EXPECT_GT(ps->getParticleCount(), 10u);
        EXPECT_EQ(engine::Director::getInstance()->getRenderer()->getDrawCalls(), 1u);
        for (Vec2 p : all) EXPECT_EQ(lit(px, w, h, p), p == c.expected) << int(c.type) << " at " << p.x << "," << p.y;
        parent->removeFromParent();
    }
}

}  // namespace

namespace {

// The game's two emitters, as the oven and the decoration screen place them, on a dark
// background; the picture is for people to look at.
TEST(GameEmitters, OvenFireAndSparklesDrawWhereTheyArePlaced) {
    Harness h;
    std::srand(3);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(30, 30, 40, 255), 960, 640));
    ParticleSystem* fire = ParticleSystem::create("images/pizzaStep/5/fireOven.plist");
    ParticleSystem* sparks = ParticleSystem::create("images/cleanend.plist");
    ASSERT_TRUE(fire && sparks);
    fire->setPosition(240, 200);
    sparks->setPosition(720, 320);
    sparks->setDuration(0.5f);
    sparks->setAutoRemoveOnFinish(true);
    scene->addChild(fire);
    scene->addChild(sparks);
    engine::RefPtr<ParticleSystem> keepSparks(sparks);
    h.runScene(scene);
    h.advance(0.3f);
    h.screenshot(Harness::outputDir() + "/particles_fire_and_sparkles.png");
    EXPECT_GT(fire->getParticleCount(), 20u);
    EXPECT_GT(sparks->getParticleCount(), 10u);
    h.advance(1.5f);
    h.screenshot(Harness::outputDir() + "/particles_fire_burning.png");
    EXPECT_EQ(sparks->getParent(), nullptr);
    EXPECT_EQ(fire->getParent(), scene);
}

}  // namespace
