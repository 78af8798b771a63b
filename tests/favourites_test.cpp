// The favourites album: the row of framed pictures, deleting one after a question, going back,
// and a folder that holds files the game did not write.
#include <dirent.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eat/EatLayer.h"
#include "eat/FavLayer.h"
#include "eat/FavoriteManager.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "services/Dialog.h"
#include "shell/AdapterScreen.h"
#include "shell/BaseLayer.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"
#include "shell/Scenes.h"
#include "tests/support/Harness.h"
#include "views/KFavoriteAdapter.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using kitchen_test::Harness;
using kitchen_test::TempDir;

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A plain picture of one colour.
bool writePicture(const std::string& path, int w, int h, engine::Color4B c) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    engine::Image image;
    return image.initWithRawData(px.data(), w, h) && image.saveToFile(path, true);
}

std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.insert(e.path().filename().string());
    return out;
}

// The favourites among the folder's entries, in the order the system lists them.
std::vector<std::string> listingOrder(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string full = dir + "/" + e->d_name;
            if (fs::is_regular_file(fs::symlink_status(full)) && FavoriteManager::isFavoriteName(e->d_name))
                out.push_back(full);
        }
        closedir(d);
    }
    return out;
}

Vec2 centreOf(engine::Node* node) {
    engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - AdapterScreen::getInstance()->getOffset();
}

// The album entered on top of a stand-in home screen, as the home screen's button does.
struct Album {
    Harness h;
    FavLayer* layer = nullptr;
    engine::Scene* below = nullptr;

    explicit Album(int w = 960, int ht = 640) : h(w, ht) {
        h.setUpScreen();
        FavoriteManager::getInstance()->saveToFavorite("Food");  // the folders, no picture
    }
    std::string dir() const { return h.storageDir() + "/Food/fav"; }
    std::string add(const std::string& name, int w = 300, int h2 = 200, engine::Color4B c = {200, 80, 40, 255}) {
        std::string path = dir() + "/" + name;
        EXPECT_TRUE(writePicture(path, w, h2, c));
        return path;
    }
    void open() {
        below = engine::Scene::create();
        below->addChild(BaseLayer::create());
        h.runScene(below);
        SceneManager::getInstance()->enterFavScene();
        h.advance(1.2f);
        layer = h.findFirst<FavLayer>();
        ASSERT_NE(layer, nullptr);
    }
    std::vector<engine::MenuItemSprite*> items() const { return layer->m_Grid->getItems(); }
    // The file shown by item i ("" for an item without a picture).
    std::string shown(size_t i) const {
        engine::MenuItemSprite* item = items().at(i);
        if (!item) return "";
        engine::Node* box = item->getNormalImage();
        for (engine::Node* c : box->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(c)) return s->getFileName();
        return "";
    }
    std::vector<std::string> shownAll() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < items().size(); ++i) out.push_back(shown(i));
        return out;
    }
    float offset() const { return layer->m_Grid->getScrollView()->getContentOffset().x; }
    // Drags the row one picture to the left (700 points: a frame and its gap).
    void scrollOnePicture() { h.drag(Vec2(850, 280), Vec2(150, 280), 0.6f); h.advance(1.0f); }
    void pressDelete(size_t i) {
        engine::Node* del = items().at(i)->getChildByTag(KFavoriteAdapter::kDeleteButtonTag);
        ASSERT_NE(del, nullptr);
        Vec2 c = centreOf(del);
        ASSERT_TRUE(c.x > 0 && c.x < 960 && c.y > 0 && c.y < 640) << "delete button off screen";
        h.tap(c.x, c.y);
        h.advance(0.1f);
    }
    Dialog* dialog() { return h.findFirst<Dialog>(); }
    void answer(int tag) {
        Dialog* d = dialog();
        ASSERT_NE(d, nullptr);
        Vec2 c = centreOf(d->buttonMenu->getChildByTag(tag));
        h.tap(c.x, c.y);
        h.advance(0.3f);
    }
};

}  // namespace

TEST(Album, EmptyAlbumShowsNothingAndBackReturns) {
    Album a;
    a.open();
    EXPECT_TRUE(a.items().empty());
    a.h.drag(Vec2(800, 280), Vec2(200, 280), 0.5f);
    EXPECT_EQ(a.offset(), 0);
    Vec2 back = centreOf(a.layer->uiLayer->getChildByTag(FavLayer::kBackTag));
    a.h.tap(back.x, back.y);
    a.h.frame();
    EXPECT_EQ(a.h.runningScene(), a.below);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
}

TEST(Album, PicturesFollowTheFolderListingAndFitTheFrame) {
    Album a;
    // Names chosen so that neither their order nor their times decide the listing.
    a.add("3000.png", 1200, 800);
    a.add("1000.png", 600, 926);
    a.add("2000.png", 200, 100);
    a.open();
    std::vector<std::string> order = listingOrder(a.dir());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(a.shownAll(), order);
    for (size_t i = 0; i < order.size(); ++i) {
        engine::Node* picture = a.items()[i]->getNormalImage()->getChildren().front();
        const float expected = order[i].ends_with("3000.png") ? 0.5f : order[i].ends_with("1000.png") ? 0.5f : 3.0f;
        EXPECT_FLOAT_EQ(picture->getScale(), expected) << order[i];
        EXPECT_TRUE(a.items()[i]->getChildByTag(KFavoriteAdapter::kDeleteButtonTag)->isVisible());
    }
    // The first frame: 200 points of margin plus half a frame from the left; y 280 inside the
    // 550-high grid, whose lower edge is 5 points up.
    Vec2 first = centreOf(a.items()[0]);
    EXPECT_NEAR(first.x, 500, 0.5);
    EXPECT_NEAR(first.y, 285, 0.5);
}

TEST(Album, DeletingTheSecondOfThreeRemovesExactlyThatFile) {
    Album a;
    a.add("100.png");
    a.add("200.png");
    a.add("300.png");
    a.open();
    std::vector<std::string> order = listingOrder(a.dir());
    a.scrollOnePicture();
    EXPECT_NEAR(a.offset(), -700, 1);
    a.pressDelete(1);
    Dialog* d = a.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->contentLabel->getString(), "Are you sure you want to delete your Food?");
    EXPECT_EQ(reinterpret_cast<intptr_t>(d->userData), 102);
    EXPECT_EQ(d->buttonCount, 2);
    a.answer(99);

    EXPECT_FALSE(fs::exists(order[1]));
    EXPECT_TRUE(fs::exists(order[0]));
    EXPECT_TRUE(fs::exists(order[2]));
    EXPECT_EQ(a.shownAll(), (std::vector<std::string>{order[0], order[2]}));
    EXPECT_EQ(a.offset(), 0);  // from the start of the row again
    EXPECT_FALSE(a.layer->m_Grid->getScrollView()->isBounceable());
}

TEST(Album, CancellingTheQuestionChangesNothing) {
    Album a;
    a.add("100.png");
    a.add("200.png");
    a.open();
    std::set<std::string> before = entries(a.dir());
    std::vector<std::string> shown = a.shownAll();
    a.pressDelete(0);
    a.answer(1);
    EXPECT_EQ(a.dialog(), nullptr);
    EXPECT_EQ(entries(a.dir()), before);
    EXPECT_EQ(a.shownAll(), shown);
}

TEST(Album, DeletingTheOnlyFavouriteLeavesTheFolder) {
    Album a;
    a.add("100.png");
    a.open();
    a.pressDelete(0);
    a.answer(99);
    EXPECT_TRUE(fs::is_directory(a.dir()));
    EXPECT_EQ(entries(a.dir()), std::set<std::string>{"thumbnail"});
    EXPECT_TRUE(a.items().empty());
}

// Files the game never wrote: each shows no picture, nothing crashes, and the delete button
// of the one good picture among them still deletes that file and nothing else.
TEST(Album, ForeignFilesOpenSafelyAndDeleteOnlyWhatWasListed) {
    Album a;
    TempDir outside;
    writeBytes(outside.path() + "/precious.png", "keep me");
    std::string good = a.add("500.png");
    std::string png = readBytes(good);
    writeBytes(a.dir() + "/100.png", png.substr(0, png.size() / 2));  // truncated
    writeBytes(a.dir() + "/200.png", "");                             // zero bytes
    std::string noise;
    for (int i = 0; i < 512; ++i) noise.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
    writeBytes(a.dir() + "/300.jpg", noise);
    fs::create_symlink(outside.path() + "/precious.png", a.dir() + "/link.png");
    size_t logBefore = a.h.log().lines().size();

    a.open();
    std::vector<std::string> order = listingOrder(a.dir());
    ASSERT_EQ(order.size(), 4u);  // not the link
    ASSERT_EQ(a.layer->m_FavPaths, order);
    EXPECT_GE(a.h.log().lines().size(), logBefore + 3);  // one line at least per broken file
    size_t goodIndex = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == good) {
            goodIndex = i;
            EXPECT_EQ(a.shown(i), good);
        } else {
            // The friendly stand-in in its frame, with its delete button.
            ASSERT_NE(a.items()[i], nullptr) << order[i];
            EXPECT_TRUE(kitchen_test::endsWith(a.shown(i), "shop_fav/fav_placeholder.png")) << order[i];
        }
    }
    for (size_t i = 0; i < goodIndex; ++i) a.scrollOnePicture();
    a.pressDelete(goodIndex);
    a.answer(99);
    EXPECT_FALSE(fs::exists(good));
    EXPECT_EQ(entries(a.dir()), (std::set<std::string>{"thumbnail", "100.png", "200.png", "300.jpg", "link.png"}));
    EXPECT_EQ(readBytes(outside.path() + "/precious.png"), "keep me");
    ASSERT_EQ(a.layer->m_FavPaths.size(), 3u);

    // A broken file can be deleted from the album too: exactly that file goes.
    std::string first = a.layer->m_FavPaths[0];
    a.pressDelete(0);
    a.answer(99);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(entries(a.dir()).size(), 4u);
    EXPECT_EQ(readBytes(outside.path() + "/precious.png"), "keep me");
}

// A favourite listed as a plain file and swapped for a link before it is scrolled into view
// (pictures are read when they come near): the album shows the stand-in, never what the
// link points to.
TEST(Album, AFavouriteSwappedForALinkIsNotShown) {
    Album a;
    TempDir outside;
    ASSERT_TRUE(writePicture(outside.path() + "/secret.png", 300, 200, {10, 200, 10, 255}));
    for (const char* name : {"100.png", "200.png", "300.png", "400.png", "500.png"}) a.add(name);
    a.open();
    const std::vector<std::string> order = listingOrder(a.dir());
    ASSERT_EQ(a.layer->m_FavPaths, order);
    const size_t last = order.size() - 1;
    auto pictureOf = [&](size_t i) -> KFavoritePicture* {
        for (engine::Node* c : a.items().at(i)->getNormalImage()->getChildren())
            if (auto* p = dynamic_cast<KFavoritePicture*>(c)) return p;
        return nullptr;
    };
    ASSERT_NE(pictureOf(last), nullptr);
    ASSERT_FALSE(pictureOf(last)->isLoaded()) << "the last picture is read only when it comes near";
    fs::remove(order[last]);
    fs::create_symlink(outside.path() + "/secret.png", order[last]);
    for (size_t i = 0; i < last; ++i) a.scrollOnePicture();
    EXPECT_TRUE(pictureOf(last - 1)->isLoaded());
    // Not readable after all: the picture leaves its frame to the stand-in.
    EXPECT_EQ(pictureOf(last), nullptr);
    EXPECT_NE(a.items()[last]->getNormalImage()->getChildByTag(KFavoriteAdapter::kPlaceholderTag), nullptr);
}

// From the eating screen to the album: the saved picture is what the album shows.
TEST(Album, ShowsAFavouriteSavedWhileEating) {
    Harness h;
    h.setUpScreen();
    CHOOSE_TYPE = 1;
    backgroundIndex = 4;
    plateIndex = 7;
    decorationLayer = engine::Node::create();
    decorationLayer->retain();
    if (auto* extra = engine::Sprite::create("images/decorate/category/extra/extra1.png")) {
        extra->setPosition(430, 230);
        decorationLayer->addChild(extra);
    }
    h.runScene(EatScene::create());
    h.advance(1.6f);
    auto* eat = h.findFirst<EatLayer>();
    ASSERT_NE(eat, nullptr);
    h.tap(520, 200);  // a bite out of the pasta
    Vec2 fav = centreOf(eat->uiLayer->getChildByTag(EatLayer::kFavoriteTag));
    h.tap(fav.x, fav.y);
    h.advance(0.3f);
    std::vector<std::string> saved = listingOrder(h.storageDir() + "/Food/fav");
    ASSERT_EQ(saved.size(), 1u);

    auto* scene = FavScene::create();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    h.advance(0.2f);
    auto* album = h.findFirst<FavLayer>();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->m_Grid->getItems().size(), 1u);
    ASSERT_NE(album->m_Grid->getItems()[0], nullptr);
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "/album_with_saved_favourite.png"));
}

// An empty album shows one empty frame with the heart where pictures will go, on every
// shape; it goes with the first picture and comes back when the last one is deleted.
TEST(Album, AnEmptyAlbumShowsAFrameWithTheHeart) {
    for (auto [w, ht] : {std::pair{960, 640}, {1138, 640}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(ht));
        Album a(w, ht);
        a.open();
        engine::Node* frame = a.layer->contentLayer->getChildByTag(FavLayer::kEmptyFrameTag);
        ASSERT_NE(frame, nullptr);
        auto* box = dynamic_cast<engine::Sprite*>(frame);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(kitchen_test::endsWith(box->getFileName(), "shop_fav/myfav_box.png"));
        ASSERT_EQ(frame->getChildrenCount(), 1u);
        auto* heart = dynamic_cast<engine::Sprite*>(frame->getChildren().front());
        ASSERT_NE(heart, nullptr);
        EXPECT_TRUE(kitchen_test::endsWith(heart->getFileName(), "shop_fav/fav_empty.png"));
        // Whole on the screen.
        engine::Rect r = frame->getBoundingBox();
        engine::Vec2 lo = frame->getParent()->convertToWorldSpace(r.origin);
        engine::Vec2 hi = frame->getParent()->convertToWorldSpace(r.origin + engine::Vec2(r.size.width, r.size.height));
        auto* d = engine::Director::getInstance();
        EXPECT_GE(lo.x, d->getVisibleOrigin().x);
        EXPECT_LE(hi.x, d->getVisibleOrigin().x + d->getVisibleSize().width);
        if (w == 960) {
            EXPECT_TRUE(a.h.screenshot(Harness::outputDir() + "/album_empty.png"));
        }
    }
    Album a;
    a.add("100.png");
    a.open();
    EXPECT_EQ(a.layer->contentLayer->getChildByTag(FavLayer::kEmptyFrameTag), nullptr);
    a.pressDelete(0);
    a.answer(99);
    EXPECT_NE(a.layer->contentLayer->getChildByTag(FavLayer::kEmptyFrameTag), nullptr);
}
