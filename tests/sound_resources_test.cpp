// The generated sounds and the dialog typeface, checked the way the game loads them:
// every sound of art/sound/manifest is in Resources/Sounds and nothing else is, each one
// decodes through SDL_mixer with the length the manifest gives, at a soft level without
// clipping; one-shots start and end in silence and loops have no seam. The typeface
// opens with SDL_ttf and renders a line.
//
// Nobody can listen in a test, so the checks are numbers: lengths, peak and RMS levels,
// and the jump where a loop wraps around compared with the sound's own sample-to-sample
// movement.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kResources = KITCHEN_RESOURCES_DIR;
const fs::path kSounds = kResources / "Sounds";

struct ManifestEntry {
    std::string file;
    double seconds = 0;
    bool loop = false;
};

std::vector<ManifestEntry> readManifest() {
    std::ifstream in(fs::path(KITCHEN_SOURCE_DIR) / "art" / "sound" / "manifest");
    std::vector<ManifestEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ManifestEntry e;
        std::string seconds, kind;
        std::getline(fields, e.file, '\t');
        std::getline(fields, seconds, '\t');
        std::getline(fields, kind, '\t');
        e.seconds = std::atof(seconds.c_str());
        e.loop = kind == "loop";
        entries.push_back(e);
    }
    return entries;
}

double dB(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }

double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

class SoundResources : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        int channels = 0;
        ASSERT_NE(Mix_QuerySpec(&s_rate, &s_format, &channels), 0);
        s_channels = channels;
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Decodes a file as the game's effects are decoded; the first channel, -1..1.
    static bool decode(const fs::path& path, std::vector<float>& out) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        if (!chunk) return false;
        const std::size_t frames = chunk->alen / (2 * s_channels);
        const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
        out.resize(frames);
        for (std::size_t i = 0; i < frames; ++i) out[i] = pcm[i * s_channels] / 32768.0f;
        Mix_FreeChunk(chunk);
        return true;
    }

    static inline int s_rate = 0;
    static inline Uint16 s_format = 0;
    static inline int s_channels = 1;
};

TEST_F(SoundResources, SoundsFolderHoldsExactlyTheManifest) {
    const auto entries = readManifest();
    ASSERT_FALSE(entries.empty()) << "art/sound/manifest is missing or empty";
    std::set<std::string> listed;
    for (const auto& e : entries) EXPECT_TRUE(listed.insert(e.file).second) << e.file << " listed twice";

    ASSERT_TRUE(fs::is_directory(kSounds)) << kSounds;
    std::set<std::string> present;
    for (const auto& f : fs::directory_iterator(kSounds)) present.insert(f.path().filename().string());

    for (const auto& name : listed) EXPECT_TRUE(present.count(name)) << "missing: " << name;
    for (const auto& name : present) EXPECT_TRUE(listed.count(name)) << "not in the manifest: " << name;
}

TEST_F(SoundResources, EverySoundDecodesSoftlyWithItsLength) {
    ASSERT_EQ(s_format, AUDIO_S16SYS);
    ASSERT_EQ(s_rate, 44100);
    for (const auto& e : readManifest()) {
        SCOPED_TRACE(e.file);
        std::vector<float> s;
        if (!decode(kSounds / e.file, s)) {
            ADD_FAILURE() << "does not decode: " << Mix_GetError();
            continue;
        }

        // LAME's tag lets the decoder trim the encoder's delay and padding; allow one frame.
        const double seconds = double(s.size()) / s_rate;
        EXPECT_NEAR(seconds, e.seconds, 1152.0 / s_rate);

        float peak = 0;
        for (float x : s) peak = std::max(peak, std::fabs(x));
        EXPECT_LT(dB(peak), -3.0) << "too loud, or clipping";
        EXPECT_GT(dB(peak), -14.0) << "too quiet next to the other sounds";
        EXPECT_GT(dB(rms(s, 0, s.size())), -36.0) << "next to silent";

        if (!e.loop && s.size() > std::size_t(s_rate / 100)) {
            // A one-shot that starts from a non-zero sample, or stops while still ringing, clicks.
            EXPECT_LT(dB(std::fabs(s.front())), -40.0) << "starts mid-wave";
            EXPECT_LT(dB(rms(s, 0, s_rate / 1000)), -26.0) << "starts without a fade-in";
            EXPECT_LT(dB(rms(s, s.size() - s_rate / 200, s.size())), -40.0) << "cut off while still sounding";
        }
    }
}

// Where a loop wraps, the step from its last sample to its first must be no bigger than
// the steps the sound itself makes just before and after: a seam shows up as a jump that
// stands out from its neighbourhood.
TEST_F(SoundResources, LoopsWrapWithoutASeam) {
    int loops = 0;
    for (const auto& e : readManifest()) {
        if (!e.loop) continue;
        ++loops;
        SCOPED_TRACE(e.file);
        std::vector<float> s;
        if (!decode(kSounds / e.file, s)) {
            ADD_FAILURE() << "does not decode: " << Mix_GetError();
            continue;
        }
        const std::size_t near = s_rate / 100;  // 10 ms on each side
        if (s.size() < 4 * near) {
            ADD_FAILURE() << "too short for a loop";
            continue;
        }

        float usual = 0;
        for (std::size_t k = 1; k < near; ++k) {
            usual = std::max(usual, std::fabs(s[k] - s[k - 1]));
            usual = std::max(usual, std::fabs(s[s.size() - k] - s[s.size() - k - 1]));
        }
        const float seam = std::fabs(s.front() - s.back());
        EXPECT_LE(seam, usual) << "the wrap steps by " << seam << ", the sound around it by at most " << usual;
    }
    EXPECT_GT(loops, 0) << "no loop in the manifest: the background music at least loops";
}

TEST(DialogTypeface, LoadsAndRendersALine) {
    const fs::path font = kResources / "images" / "dialog" / "SWZ721KR.TTF";
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* f = TTF_OpenFont(font.string().c_str(), 32);
    ASSERT_NE(f, nullptr) << TTF_GetError();
    EXPECT_STREQ(TTF_FontFaceStyleName(f), "Bold");
    EXPECT_FALSE(TTF_FontFaceIsFixedWidth(f));

    SDL_Surface* line = TTF_RenderUTF8_Blended(f, "Are you sure you want to reset your Food?", {90, 58, 34, 255});
    ASSERT_NE(line, nullptr) << TTF_GetError();
    EXPECT_GT(line->w, 10 * line->h) << "a long line renders wide";
    ASSERT_EQ(line->format->BytesPerPixel, 4);
    int inked = 0;
    for (int y = 0; y < line->h; ++y) {
        const auto* row = static_cast<const Uint8*>(line->pixels) + y * line->pitch;
        for (int x = 0; x < line->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], line->format, &r, &g, &b, &a);
            inked += a > 128;
        }
    }
    EXPECT_GT(inked, line->w * line->h / 10) << "bold glyphs cover a fair share of the line";
    SDL_FreeSurface(line);
    TTF_CloseFont(f);
    TTF_Quit();

    std::ifstream licence(kResources / "images" / "dialog" / "SWZ721KR.LICENSE.txt");
    std::stringstream text;
    text << licence.rdbuf();
    EXPECT_NE(text.str().find("Permission is hereby granted"), std::string::npos) << "licence text missing";
}

}  // namespace
