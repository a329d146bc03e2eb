// The replay file: what is written reads back the same, and a damaged,
// cut-short or foreign file is refused with one line, never a crash.
#include "replay/ReplayCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Fills in what all kinds of input share. The key, code or position that a kind needs is set by
// the caller.
ReplayInput input(ReplayInput::Kind kind, std::uint64_t step, bool inStep = false)
{
    ReplayInput in;
    in.kind = kind;
    in.step = step;
    in.inStep = inStep;
    return in;
}

// A player's own controls: keys and buttons moved, large left-handed touch.
ReplayControls remapped()
{
    // Each key and each button appears on one control only, because the reader refuses a shared
    // one. The tests of refused states build on these choices: J on control 0 and X on control 2
    // are what they bind a second time.
    ReplayControls controls;
    eng::KeyboardControlsTable& keys = controls.keys;
    keys.controls[0] = {{"J", ""}, eng::GamepadButton::LeftShoulder};
    keys.controls[1] = {{"L", "Keypad 6"}, eng::GamepadButton::RightShoulder};
    keys.controls[2] = {{"K", "Space"}, eng::GamepadButton::X};
    keys.controls[3] = {{"I", "Up"}, eng::GamepadButton::DPadDown};
    keys.controls[4] = {{"Return", "Escape"}, eng::GamepadButton::Back};
    // Size step 2 is the largest the reader takes; 3 is refused.
    controls.touch = {.sizeStep = 2, .leftHanded = true};
    return controls;
}

// Two levels with every kind of input, more key names than fit in an
// input's head byte, whole and fractional positions, checks and the
// player's own controls.
Replay sampleReplay()
{
    using K = ReplayInput::Kind;
    Replay replay;
    replay.gameVersion = "0.1.0";
    replay.rulesFingerprint = 0x0123456789abcdefull;
    replay.recordedAt = 1798000000;
    ReplaySegment first;
    first.start = {.area = 2,
                   .level = 3,
                   .score = 12345,
                   .lives = 4,
                   .autofire = true,
                   .random = {0xdeadbeefcafef00dull, 7},
                   .windowWidth = 1280,
                   .windowHeight = 720,
                   .controls = remapped()};
    // No input may come after this step; the last one below falls exactly on it.
    first.steps = 5000;
    first.stars = 3;
    const char* keys[] = {"Left", "Right", "Z", "X", "P", "Escape", "Return", "Space", "A", "D"};
    std::uint64_t step = 0;
    // Each key goes down 3 steps after the previous one came up and is held for 197 more, so the
    // gaps between inputs are both short and long. The downs fall on steps 3, 206, 409 and so on,
    // odd and even by turns, which makes inStep alternate.
    for (const char* key : keys) {
        step += 3;
        ReplayInput down = input(K::KeyDown, step, step % 2 == 0);
        down.key = key;
        first.inputs.push_back(down);
        ReplayInput up = input(K::KeyUp, step += 200);
        up.key = key;
        first.inputs.push_back(up);
    }
    // Shares its step with the last key's release, so two inputs in one step must keep their
    // order. After ten keys down and up this is input 20, an index that
    // RefusesStatesNoGameCanReach relies on.
    ReplayInput pad = input(K::GamepadDown, step);
    pad.code = 6;
    first.inputs.push_back(pad);
    ReplayInput stick = input(K::StickX, step += 1);
    // This and the fractions below are exact in binary, so the replay read back can be compared
    // with plain equality.
    stick.x = -0.75f;
    first.inputs.push_back(stick);
    ReplayInput touch = input(K::TouchBegan, step += 1);
    touch.code = 3;
    touch.x = 640;
    touch.y = 100;
    first.inputs.push_back(touch);
    ReplayInput move = input(K::TouchMoved, step);
    move.code = 3;
    move.x = 639.25f;
    move.y = -4.5f;
    first.inputs.push_back(move);
    ReplayInput pointer = input(K::PointerMoved, step += 10);
    pointer.x = 12;
    pointer.y = 700;
    first.inputs.push_back(pointer);
    first.inputs.push_back(input(K::ReleaseAll, step));
    // An input on the very last step is still within the level; one step later would be refused.
    first.inputs.push_back(input(K::Foreground, first.steps));
    // The second value is the largest that 32 bits hold, in case a check is cut or sign-extended
    // on the way.
    first.checks = {{60, 1}, {120, 0xffffffffu}, {4980, 42}};
    ReplaySegment second;
    // This level is played on from the first, so it must carry the same controls; the reader
    // refuses a change between two such levels.
    second.start = {.area = 2,
                    .level = 4,
                    .score = 20000,
                    .lives = 4,
                    .random = {1, 2},
                    .windowWidth = 800,
                    .windowHeight = 600,
                    .followsOn = true,
                    .startedInStep = true,
                    .controls = remapped()};
    // A level with neither inputs nor checks must survive the round trip too.
    second.steps = 10;
    replay.segments = {first, second};
    replay.end = {.area = 2, .level = 4, .score = 21000, .lives = 3, .levelsCleared = 1, .stars = 3, .gameOver = true};
    return replay;
}

// Puts the checksum right after a change, so that the reader gets past it
// to the contents.
void reseal(std::vector<std::uint8_t>& bytes)
{
    // The usual CRC-32, worked out bit by bit, over everything but the last four bytes, which hold
    // the checksum itself. The vector must therefore have at least four bytes.
    std::uint32_t c = 0xffffffffu;
    const std::size_t end = bytes.size() - 4;
    for (std::size_t i = 0; i < end; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xffffffffu;
    // Stored lowest byte first, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i)
        bytes[end + std::size_t(i)] = std::uint8_t(c >> (8 * i));
}

// The file with the last `drop` bytes of its contents replaced by `add`,
// its length and checksum made to fit.
std::vector<std::uint8_t> withPayloadEnd(std::vector<std::uint8_t> bytes, std::size_t drop,
                                         const std::vector<std::uint8_t>& add)
{
    // The old checksum goes too, hence the 4 on top of `drop`.
    bytes.erase(bytes.end() - 4 - std::ptrdiff_t(drop), bytes.end());
    bytes.insert(bytes.end(), add.begin(), add.end());
    // The contents start after a 12-byte header whose bytes 8 to 11 hold their length. It is taken
    // before room for the checksum is added, since the checksum does not count as contents.
    const std::size_t payload = bytes.size() - 12;
    for (int i = 0; i < 4; ++i)
        bytes[8 + std::size_t(i)] = std::uint8_t(payload >> (8 * i));
    // Room for reseal, which overwrites the last four bytes and would otherwise destroy the end of
    // the contents.
    bytes.insert(bytes.end(), 4, 0);
    reseal(bytes);
    return bytes;
}

// Reads a file that must be refused and returns the message, checking on the way what holds for
// every refusal. The checks are EXPECTs because gtest's fatal ASSERTs cannot be used in a function
// that returns a value.
std::string readError(const std::vector<std::uint8_t>& bytes)
{
    Replay replay;
    std::string error;
    EXPECT_FALSE(replaycodec::read(bytes, replay, error));
    EXPECT_TRUE(replay.segments.empty()) << "a refused file leaves nothing behind";
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    return error;
}

TEST(ReplayCodecTest, WhatIsWrittenReadsBackTheSame)
{
    const Replay replay = sampleReplay();
    Replay read;
    std::string error;
    // Stops on a refusal and prints the reader's message, which says more than a failed comparison
    // with an empty replay would.
    ASSERT_TRUE(replaycodec::read(replaycodec::write(replay), read, error)) << error;
    EXPECT_EQ(read, replay);
}

TEST(ReplayCodecTest, HeldKeysCostAFewBytesEach)
{
    // An hour of a key pressed and released every half second.
    Replay replay = sampleReplay();
    ReplaySegment& level = replay.segments.front();
    level.inputs.clear();
    // 216000 steps, an hour at 60 steps a second.
    level.steps = 60 * 60 * 60;
    // One input every 30 steps, down on multiples of 60 and up halfway between, makes 7200 inputs.
    for (std::uint64_t step = 0; step < level.steps; step += 30) {
        ReplayInput in = input(step % 60 == 0 ? ReplayInput::Kind::KeyDown : ReplayInput::Kind::KeyUp, step);
        in.key = "Z";
        level.inputs.push_back(in);
    }
    // Two bytes for each input, six for each second of the hour and 200 for the rest: 14400 +
    // 21600 + 200 = 36200 bytes at most.
    EXPECT_LT(replaycodec::write(replay).size(), 2 * level.inputs.size() + 60 * 60 * 6 + 200);
}

TEST(ReplayCodecTest, RefusesForeignAndDamagedFilesWithOneLine)
{
    const std::vector<std::uint8_t> good = replaycodec::write(sampleReplay());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Byte 4 holds the format version. The file is resealed so that the version is the only thing
    // wrong with it.
    std::vector<std::uint8_t> otherVersion = good;
    otherVersion[4] = 3;
    reseal(otherVersion);
    // The extra byte goes in ahead of the checksum, and neither the length nor the checksum is
    // adjusted.
    std::vector<std::uint8_t> trailing = good;
    trailing.insert(trailing.end() - 4, 0);
    // One byte over the limit, with the first four bytes of a real file so that it is not turned
    // away as foreign.
    std::vector<std::uint8_t> oversized(replaycodec::kMaxFileBytes + 1, 0);
    std::copy(good.begin(), good.begin() + 4, oversized.begin());
    const Case cases[] = {
        {"empty", {}, "not a replay file"},
        {"a picture", {0x89, 'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a replay file"},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 10), "cut short"},
        {"last byte gone", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "cut short"},
        {"another format version", otherVersion, "replay format 3, this build reads formats 1 to 2"},
        {"a byte more", trailing, "damaged (its checksum does not match)"},
        {"too large", oversized, "too large for a replay"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readError(c.bytes), c.message) << c.name;
}

TEST(ReplayCodecTest, EveryCutAndEveryBitFlipIsRefused)
{
    const std::vector<std::uint8_t> good = replaycodec::write(sampleReplay());
    // Stops one short of the full size, since the whole file is valid. readError itself expects
    // the refusal; what is added here is that a reason is given.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(readError(std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(size))).empty());
    // Goes through the header, the contents and the checksum alike. Bit 35, for instance, is bit 3
    // of byte 4, the format version.
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::vector<std::uint8_t> flipped = good;
        flipped[bit / 8] ^= std::uint8_t(1u << (bit % 8));
        EXPECT_FALSE(readError(flipped).empty()) << "bit " << bit;
    }
}

// A file whose checksum is right but whose contents are not: what another
// writer, or a forger, could produce.
TEST(ReplayCodecTest, RefusesContentsNoGameCanHaveEvenWithTheRightChecksum)
{
    const std::vector<std::uint8_t> good = replaycodec::write(sampleReplay());
    // Payload offsets in sampleReplay's file: kind at 12, the version's
    // length at 13.
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
        const char* message;
    };
    // Each row changes one byte. Offset 14 is the first character of the version name, right after
    // its length.
    const Case cases[] = {
        {"unknown kind", 12, 9, "damaged (an unknown kind of replay)"},
        {"a name longer than any", 13, 0x7f, "damaged (a count larger than the file can hold)"},
        {"a name with control characters", 14, 0x01, "damaged (a name with characters no name has)"},
    };
    for (const Case& c : cases) {
        // Every case starts from the good file again, and the reseal lets the reader get as far as
        // the changed byte instead of stopping at the checksum.
        std::vector<std::uint8_t> bytes = good;
        bytes[c.offset] = c.value;
        reseal(bytes);
        EXPECT_EQ(readError(bytes), c.message) << c.name;
    }

    // Counts far beyond what the file holds: of levels, and of inputs.
    const std::vector<std::uint8_t> hugeCount = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x40};
    // With no levels the contents end in the count of levels, a single zero byte, and that is the
    // byte replaced.
    Replay none = sampleReplay();
    none.segments.clear();
    EXPECT_EQ(readError(withPayloadEnd(replaycodec::write(none), 1, hugeCount)),
              "damaged (a count larger than the file can hold)");
    // With one level that has no inputs and no checks, the contents end in those two counts. Both
    // are dropped, and the huge one takes the place of the count of inputs.
    Replay quiet = sampleReplay();
    quiet.segments.resize(1);
    quiet.segments[0].inputs.clear();
    quiet.segments[0].checks.clear();
    EXPECT_EQ(readError(withPayloadEnd(replaycodec::write(quiet), 2, hugeCount)),
              "damaged (a count larger than the file can hold)");
}

TEST(ReplayCodecTest, RefusesStatesNoGameCanReach)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas below captures anything.
        void (*spoil)(Replay&);
        const char* message;
    };
    // The writer puts down whatever it is given, so these replays come out with a matching length
    // and checksum, and it is the reader that has to find the one thing spoiled. Key names clash
    // regardless of case: "j" on control 4 collides with "J" on control 0.
    const Case cases[] = {
        {"area 9", [](Replay& r) { r.segments[0].start.area = 9; }, "damaged (the area out of range)"},
        {"a random state of zeros",
         [](Replay& r) { r.segments[0].start.random[0] = r.segments[0].start.random[1] = 0; },
         "damaged (an empty random state)"},
        {"input after the level's end",
         [](Replay& r) { r.segments[1].inputs.push_back(input(ReplayInput::Kind::ReleaseAll, 11)); },
         "damaged (input after the level's end)"},
        {"a stick beyond its range",
         [](Replay& r) {
             // Input 20 is the sample's gamepad press, turned into a stick movement; its value of
             // 3 is refused where the sample's own -0.75 is accepted.
             r.segments[0].inputs[20].kind = ReplayInput::Kind::StickX;
             r.segments[0].inputs[20].x = 3;
         },
         "damaged (a stick beyond its range)"},
        {"no level", [](Replay& r) { r.segments.clear(); }, "damaged (no level in it)"},
        {"a level replay of two levels", [](Replay& r) { r.kind = Replay::Kind::Level; },
         "damaged (a level replay of more than one level)"},
        {"a control bound to a button no gamepad has",
         [](Replay& r) { r.segments[0].start.controls.keys.controls[2].button = eng::GamepadButton(12); },
         "damaged (a control bound to a gamepad button no gamepad has)"},
        {"one key on two controls", [](Replay& r) { r.segments[0].start.controls.keys.controls[4].keys[1] = "j"; },
         "damaged (a key bound to two controls)"},
        {"one button on two controls",
         [](Replay& r) { r.segments[0].start.controls.keys.controls[4].button = eng::GamepadButton::X; },
         "damaged (a gamepad button bound to two controls)"},
        {"a control without a key", [](Replay& r) { r.segments[0].start.controls.keys.controls[3].keys[0] = ""; },
         "damaged (a control with no key)"},
        {"a touch size beyond the largest", [](Replay& r) { r.segments[0].start.controls.touch.sizeStep = 3; },
         "damaged (a touch control size out of range)"},
        {"controls changed between levels played on",
         [](Replay& r) { r.segments[1].start.controls = ReplayControls{}; },
         "damaged (controls that change between two levels played on)"},
    };
    for (const Case& c : cases) {
        // A fresh sample each time, so that one case's damage does not reach the next.
        Replay replay = sampleReplay();
        c.spoil(replay);
        EXPECT_EQ(readError(replaycodec::write(replay)), c.message) << c.name;
    }
}

// Format 1 files hold no controls (they were played with the defaults) and
// number the seven gamepad buttons they knew their own way.
TEST(ReplayCodecTest, AFormatOneFileReadsWithTheDefaultControlsAndItsOwnButtons)
{
    Replay replay = sampleReplay();
    // Own controls would set a level flag that format 1 does not know, as the end of this test
    // shows.
    for (ReplaySegment& segment : replay.segments)
        segment.start.controls = {};
    // Format 2's codes 0..6 are A, B, X, Y, Start, Back, LB; format 1's
    // were A, B, Start, d-pad left, right, up, down.
    const eng::GamepadButton written[] = {eng::GamepadButton::X, eng::GamepadButton::Y,
                                          eng::GamepadButton::LeftShoulder};
    // Goes with `written` entry by entry: codes 2, 3 and 6, read the way format 1 numbered them.
    const eng::GamepadButton meant[] = {eng::GamepadButton::Start, eng::GamepadButton::DPadLeft,
                                        eng::GamepadButton::DPadDown};
    std::vector<ReplayInput>& inputs = replay.segments[0].inputs;
    // The sample's own button press has to go, or a fourth code would turn up in the count below.
    inputs.erase(std::remove_if(inputs.begin(), inputs.end(),
                                [](const ReplayInput& in) { return in.kind == ReplayInput::Kind::GamepadDown; }),
                 inputs.end());
    // Each press is put in at the front, on step 0 and so ahead of the sample's first input on
    // step 3. This leaves the three in the file in reverse order.
    for (const eng::GamepadButton button : written) {
        ReplayInput in = input(ReplayInput::Kind::GamepadDown, 0);
        in.code = std::int32_t(button);
        inputs.insert(inputs.begin(), in);
    }
    std::vector<std::uint8_t> bytes = replaycodec::write(replay);
    // Without own controls, changing the version byte is all it takes to pass the file off as
    // format 1.
    bytes[4] = 1;
    reseal(bytes);

    Replay read;
    std::string error;
    ASSERT_TRUE(replaycodec::read(bytes, read, error)) << error;
    EXPECT_TRUE(read.segments[0].start.controls.isDefault());
    std::vector<std::int32_t> codes;
    for (const ReplayInput& in : read.segments[0].inputs) {
        if (in.kind == ReplayInput::Kind::GamepadDown) codes.push_back(in.code);
    }
    // The loop below indexes the codes, so a wrong count has to stop the test here.
    ASSERT_EQ(codes.size(), 3u);
    // Counts `meant` backwards to undo the reversal: the first code read belongs to the last
    // button written.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(codes[i], std::int32_t(meant[2 - i])) << i;

    // Format 1 had neither own controls nor buttons past the d-pad's down.
    Replay own = sampleReplay();
    std::vector<std::uint8_t> newer = replaycodec::write(own);
    newer[4] = 1;
    reseal(newer);
    EXPECT_EQ(readError(newer), "damaged (unknown level flags)");
}

TEST(ReplayCodecTest, FilesAreReplacedWholeAndMissingOnesSaySo)
{
    const std::string folder = ::testing::TempDir() + "replay-codec-test";
    // The test does not create the nested folder, so writeFile has to.
    const std::string path = folder + "/nested/run.replay";
    const Replay replay = sampleReplay();
    ASSERT_TRUE(replaycodec::writeFile(path, replay));
    // Differs from the first replay in the final score alone, so the comparison below tells which
    // of the two the file holds.
    Replay second = replay;
    second.end.score = 1;
    ASSERT_TRUE(replaycodec::writeFile(path, second));
    Replay read;
    std::string error;
    ASSERT_TRUE(replaycodec::readFile(path, read, error)) << error;
    EXPECT_EQ(read, second);
    // The folder exists by now and only the file is missing, which gets a message of its own
    // rather than one about damage.
    EXPECT_FALSE(replaycodec::readFile(folder + "/none.replay", read, error));
    EXPECT_EQ(error, "no such file");
    EXPECT_FALSE(replaycodec::readFile(folder, read, error)) << "a folder is no replay";
}

} // namespace
