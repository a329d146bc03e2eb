/*
 * Turns a Replay into a compact checksummed byte string and back, and moves it to and from disk.
 * write builds the payload first and then wraps it in header and checksum; read checks that frame
 * before a Reader parses the payload. Each read function takes fields in exactly the order its
 * write partner emits them, so the two must change together, and a changed layout needs a new
 * format version. Steps and positions are stored as differences and keys as indexes into a list
 * per segment, so both sides carry the same running state through a segment.
 */
#include "replay/ReplayCodec.h"

#include "data/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace replaycodec {

namespace {

constexpr char kMagic[4] = {'A', 'R', 'R', 'P'};
// magic, version, flags, payload length; the checksum follows the payload.
constexpr std::size_t kHeaderBytes = 4 + 2 + 2 + 4;
// Taken over header and payload together, so damage to the length or version shows as well. The
// smallest frame is 12 + 4 = 16 bytes.
constexpr std::size_t kChecksumBytes = 4;

// Bounds a file from any writer must keep; a larger count is damage.
constexpr std::uint64_t kMaxSegmentSteps = std::uint64_t(1) << 32;
constexpr std::size_t kMaxText = 64;
constexpr std::size_t kMaxKeys = 256;
constexpr int kMaxLives = 99;
constexpr int kMaxBossLife = 1 << 20;
// An 8K screen and a little more: the play field's scale, and with it what
// play allocates, follows from the window.
constexpr int kMaxWindow = 8192;
constexpr int kMaxFinger = 1 << 20;
constexpr std::int64_t kMaxScore = std::int64_t(1) << 48;
// Key names 0..6 sit in an input's head byte; 7 says a number follows.
constexpr std::size_t kKeyEscape = 7;
// A level start's flag: the controls it was played with follow (without it,
// the default bindings and touch layout).
constexpr std::uint8_t kOwnControls = 64;

// Gamepad buttons as files number them: format 1 knew seven buttons, format
// 2 numbers twelve in this order (the engine's may change; files may not).
using eng::GamepadButton;
// The position in the array is the number in the file: 2 means Start in format 1 but X in format
// 2. Reordering either table would change what existing files say.
constexpr GamepadButton kButtonsFormat1[] = {GamepadButton::A,        GamepadButton::B,         GamepadButton::Start,
                                             GamepadButton::DPadLeft, GamepadButton::DPadRight, GamepadButton::DPadUp,
                                             GamepadButton::DPadDown};
constexpr GamepadButton kButtons[] = {GamepadButton::A,
                                      GamepadButton::B,
                                      GamepadButton::X,
                                      GamepadButton::Y,
                                      GamepadButton::Start,
                                      GamepadButton::Back,
                                      GamepadButton::LeftShoulder,
                                      GamepadButton::RightShoulder,
                                      GamepadButton::DPadLeft,
                                      GamepadButton::DPadRight,
                                      GamepadButton::DPadUp,
                                      GamepadButton::DPadDown};
// Stops the build when the engine gains a button this table does not number. buttonCode would
// return 12, one past the end, for such a button, and the reader refuses that number.
static_assert(std::size(kButtons) == std::size_t(eng::kGamepadButtons));

std::uint8_t buttonCode(GamepadButton button)
{
    return std::uint8_t(std::find(std::begin(kButtons), std::end(kButtons), button) - std::begin(kButtons));
}

} // namespace

// The common CRC-32 in its reflected form, one table lookup per byte. The nine characters
// 123456789 give 0xcbf43926 and empty data gives 0. Files store the result, so the arithmetic is
// part of the format.
std::uint32_t checksum(const std::uint8_t* data, std::size_t size)
{
    // Built once, on the first call: entry i is what eight single-bit steps make of the byte i.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count; from 0 they would leave the value
    // unchanged.
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

namespace {

// (The browser's standard library has no std::bit_cast.)
std::uint32_t floatBits(float v)
{
    // Copies the bit pattern, so a float comes back exactly as written and no pointer of the wrong
    // type is read through.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

float bitsFloat(std::uint32_t bits)
{
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. The shift by 63 yields all ones for a negative value and 0 otherwise.
std::uint64_t zigzag(std::int64_t v) { return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63); }
// The way back: 3 gives 1 ^ -1 = -2.
std::int64_t unzigzag(std::uint64_t v) { return std::int64_t(v >> 1) ^ -std::int64_t(v & 1); }

// This and the three tests after it decide which fields follow an input's head byte. Writer and
// reader both ask them, so a new kind of input must be sorted into them before it can be stored.
bool isPositional(ReplayInput::Kind kind)
{
    using K = ReplayInput::Kind;
    return kind == K::PointerMoved || kind == K::TouchBegan || kind == K::TouchMoved || kind == K::TouchEnded ||
           kind == K::TouchCancelled;
}

bool isTouch(ReplayInput::Kind kind) { return isPositional(kind) && kind != ReplayInput::Kind::PointerMoved; }

bool isKey(ReplayInput::Kind kind) { return kind == ReplayInput::Kind::KeyDown || kind == ReplayInput::Kind::KeyUp; }

bool isGamepad(ReplayInput::Kind kind)
{
    return kind == ReplayInput::Kind::GamepadDown || kind == ReplayInput::Kind::GamepadUp;
}

// A position within 2^24 of whole pixels is coded as a step from the last
// whole one (mouse and finger positions almost always are whole); any other
// exactly, as it is.
bool wholeCoordinate(float v) { return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 16777216.0f; }

// Collects bytes with the lowest first, by shifting rather than copying memory, so the file does
// not depend on the machine's byte order.
class Writer {
  public:
    void byte(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v)
    {
        byte(std::uint8_t(v));
        byte(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            byte(std::uint8_t(v >> (8 * i)));
    }
    void u64(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            byte(std::uint8_t(v >> (8 * i)));
    }
    // Seven bits to a byte, lowest group first; a set top bit says another byte follows. 300
    // becomes 0xac 0x02, since its low seven bits are 44 and the rest is 2. Values below 128 take
    // one byte, the largest take ten.
    void varint(std::uint64_t v)
    {
        while (v >= 0x80) {
            byte(std::uint8_t(v) | 0x80u);
            v >>= 7;
        }
        byte(std::uint8_t(v));
    }
    void svarint(std::int64_t v) { varint(zigzag(v)); }
    void f32(float v) { u32(floatBits(v)); }
    void text(const std::string& s)
    {
        varint(s.size());
        out_.insert(out_.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t>& bytes() { return out_; }

  private:
    std::vector<std::uint8_t> out_;
};

// Reads the checked payload. The first problem found is kept; every read
// after it returns zero, so the parse runs on without branching on each.
class Reader {
  public:
    // Keeps only the pointer, so the bytes must outlive the Reader.
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool ok() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] std::size_t remaining() const { return size_ - pos_; }
    void fail(const std::string& why)
    {
        // Later failures are often mere consequences of the first, so its message stays. Moving to
        // the end makes remaining() 0 and every further byte() return 0, which ends varints at
        // once and turns counts into 0.
        if (error_.empty()) error_ = why;
        pos_ = size_;
    }
    std::uint8_t byte()
    {
        if (pos_ >= size_) {
            fail("damaged (its contents end early)");
            return 0;
        }
        return data_[pos_++];
    }
    std::uint32_t u32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(byte()) << (8 * i);
        return v;
    }
    std::uint64_t u64()
    {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= std::uint64_t(byte()) << (8 * i);
        return v;
    }
    std::uint64_t varint()
    {
        std::uint64_t v = 0;
        // Ten rounds at most, the last at shift 63. A tenth byte that still announces another
        // cannot belong to a 64-bit number.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte();
            v |= std::uint64_t(b & 0x7fu) << shift;
            if ((b & 0x80u) == 0) return v;
        }
        fail("damaged (a number runs on too long)");
        return 0;
    }
    std::int64_t svarint() { return unzigzag(varint()); }
    // A count of items that take at least one byte each.
    std::size_t count(std::size_t limit)
    {
        const std::uint64_t n = varint();
        // Tested before the caller allocates: with 40 bytes left, a count of 1000 is refused, so a
        // tiny file cannot ask for a huge vector. Callers whose items take more than one byte pass
        // a tighter limit, such as remaining() / 5. The 0 returned on failure lets their loops run
        // zero times.
        if (n > remaining() || n > limit) {
            fail("damaged (a count larger than the file can hold)");
            return 0;
        }
        return std::size_t(n);
    }
    int ranged(std::int64_t low, std::int64_t high, const char* what)
    {
        const std::int64_t v = svarint();
        if (v < low || v > high) {
            fail(std::string("damaged (") + what + " out of range)");
            // The lower bound stands in for the bad value, so code that runs on before the next
            // ok() test still holds a number within the range.
            return int(low);
        }
        return int(v);
    }
    float f32()
    {
        const float v = bitsFloat(u32());
        // The value is returned even so; callers learn of the failure through ok().
        if (!std::isfinite(v)) fail("damaged (a position that is not a number)");
        return v;
    }
    std::string text()
    {
        const std::size_t n = count(kMaxText);
        // count has made sure that n bytes are left, so the copy stays inside the payload.
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        for (const char c : s) {
            // Holds whether char is signed or not: a byte from 0x80 up is either negative, and so
            // below 0x20, or above 0x7e.
            if (c < 0x20 || c > 0x7e) fail("damaged (a name with characters no name has)");
        }
        return s;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Remembers the last whole position so that movement is stored as small steps. Writer and reader
// each start one at 0, 0 per segment and must feed it the same positions in the same order; mouse
// and all fingers share it.
struct PositionCoder {
    std::int64_t x = 0, y = 0; // the last whole position

    void write(Writer& w, float nx, float ny)
    {
        // Both coordinates must be whole, as one flag covers the pair. From 2^24 on a float can no
        // longer hold each whole number, hence the bound in wholeCoordinate.
        if (wholeCoordinate(nx) && wholeCoordinate(ny)) {
            // The lowest bit of the first number is the flag, 0 for a step. From 100, 50 to 103,
            // 48 the step is 3, -2: 3 zigzags to 6 and shifts to 12, -2 becomes 3, so the move
            // takes the two bytes 12 and 3.
            w.varint(zigzag(std::int64_t(nx) - x) << 1);
            w.svarint(std::int64_t(ny) - y);
            x = std::int64_t(nx);
            y = std::int64_t(ny);
        } else {
            // An exact position leaves x and y alone; read does the same, or all later steps would
            // be off.
            w.varint(1);
            w.f32(nx);
            w.f32(ny);
        }
    }
    void read(Reader& r, float& nx, float& ny)
    {
        const std::uint64_t head = r.varint();
        if ((head & 1u) != 0) {
            if (head != 1) r.fail("damaged (a bad position)");
            nx = r.f32();
            ny = r.f32();
            return;
        }
        // Steps are bounded first, so the sums below cannot overflow.
        const std::int64_t dx = unzigzag(head >> 1);
        const std::int64_t dy = r.svarint();
        // The same bound as in wholeCoordinate. Two positions inside it lie less than twice the
        // limit apart, so the test on the step refuses nothing that write produces.
        constexpr std::int64_t kLimit = 16777216;
        if (dx <= -2 * kLimit || dx >= 2 * kLimit || dy <= -2 * kLimit || dy >= 2 * kLimit || x + dx <= -kLimit ||
            x + dx >= kLimit || y + dy <= -kLimit || y + dy >= kLimit) {
            r.fail("damaged (a position off any screen)");
            return;
        }
        x += dx;
        y += dy;
        nx = float(x);
        ny = float(y);
    }
};

void writeEnd(Writer& w, const ReplayEnd& end)
{
    w.svarint(end.area);
    w.svarint(end.level);
    w.svarint(end.score);
    w.svarint(end.lives);
    w.svarint(end.levelsCleared);
    w.svarint(end.stars);
    w.byte(std::uint8_t((end.finished ? 1u : 0u) | (end.gameOver ? 2u : 0u) | (end.left ? 4u : 0u)));
}

void readEnd(Reader& r, ReplayEnd& end)
{
    end.area = r.ranged(1, 8, "the area");
    end.level = r.ranged(1, 4, "the level");
    end.score = r.ranged(0, kMaxScore, "the score");
    end.lives = r.ranged(0, kMaxLives, "the lives");
    end.levelsCleared = r.ranged(0, 1 << 20, "the levels cleared");
    end.stars = r.ranged(0, 3 << 20, "the stars");
    // One bit each for finished, game over and left, so 7 is the largest value the writer can
    // give.
    const std::uint8_t flags = r.byte();
    if (flags > 7) r.fail("damaged (unknown end flags)");
    end.finished = (flags & 1u) != 0;
    end.gameOver = (flags & 2u) != 0;
    end.left = (flags & 4u) != 0;
}

// No counts are written: both sides walk the table's own slots, so a change in the number of
// controls or of keys per control changes the file format.
void writeControls(Writer& w, const ReplayControls& controls)
{
    for (const eng::KeyboardControlsTable::Inputs& inputs : controls.keys.controls) {
        for (const std::string& key : inputs.keys)
            w.text(key);
        w.byte(buttonCode(inputs.button));
    }
    // The size takes the two low bits and the left hand the third: size 2 played left-handed gives
    // 6. A size above 3 would spill into that third bit.
    w.byte(std::uint8_t(controls.touch.sizeStep | (controls.touch.leftHanded ? 4 : 0)));
}

void readControls(Reader& r, ReplayControls& controls)
{
    for (eng::KeyboardControlsTable::Inputs& inputs : controls.keys.controls) {
        for (std::string& key : inputs.keys)
            key = r.text();
        const std::uint8_t button = r.byte();
        // Tested before the number indexes kButtons. The keys and the button of each control are
        // otherwise judged together at the end, by controlsProblem.
        if (button >= std::size(kButtons)) {
            r.fail("damaged (a control bound to a gamepad button no gamepad has)");
            return;
        }
        inputs.button = kButtons[button];
    }
    const std::uint8_t touch = r.byte();
    if (touch > 7) r.fail("damaged (an unknown touch layout)");
    controls.touch.sizeStep = touch & 3;
    controls.touch.leftHanded = (touch & 4u) != 0;
    // Half-read controls are not worth judging; the reason the reading failed is already kept.
    if (!r.ok()) return;
    if (const std::string problem = controlsProblem(controls); !problem.empty()) r.fail(problem);
}

void writeSegment(Writer& w, const ReplaySegment& s)
{
    const ReplayLevelStart& st = s.start;
    w.svarint(st.area);
    w.svarint(st.level);
    w.svarint(st.score);
    w.svarint(st.lives);
    // Default controls cost one flag bit and no bytes. The reader then leaves st.controls as
    // constructed, so changing the defaults in the program would change what such files mean.
    const bool ownControls = !st.controls.isDefault();
    w.byte(std::uint8_t((st.autofire ? 1u : 0u) | (st.followsOn ? 2u : 0u) | (st.startedInStep ? 4u : 0u) |
                        (st.showBossLife ? 8u : 0u) | (st.panicMode ? 16u : 0u) | (st.intruderAlert ? 32u : 0u) |
                        (ownControls ? kOwnControls : 0u)));
    w.svarint(st.bossLife);
    w.u64(st.random[0]);
    w.u64(st.random[1]);
    w.svarint(st.windowWidth);
    w.svarint(st.windowHeight);
    if (ownControls) writeControls(w, st.controls);
    w.svarint(s.stars);
    w.varint(s.steps);

    // Lists each key name once, in order of first use, so inputs can refer to it by index. The
    // reader takes at most kMaxKeys names per level.
    std::vector<std::string> keys;
    for (const ReplayInput& in : s.inputs) {
        if (isKey(in.kind) && std::find(keys.begin(), keys.end(), in.key) == keys.end()) keys.push_back(in.key);
    }
    w.varint(keys.size());
    for (const std::string& key : keys)
        w.text(key);

    w.varint(s.inputs.size());
    std::uint64_t step = 0;
    PositionCoder position;
    for (const ReplayInput& in : s.inputs) {
        // Inputs must be in ascending order of step: the difference is unsigned, and a step back
        // would wrap to a huge number. Steps 10, 10, 15 are stored as 10, 0, 5.
        w.varint(in.step - step);
        step = in.step;
        // inStep, kind and (for keys) the first seven key names in one byte.
        const std::size_t key =
            isKey(in.kind) ? std::size_t(std::find(keys.begin(), keys.end(), in.key) - keys.begin()) : 0;
        const std::size_t keyBits = std::min<std::size_t>(key, kKeyEscape);
        // Top bit, four bits of kind, three bits of key. A KeyUp during a step with key 2 gives
        // 0x80 + 8 + 2 = 0x8a. Key 9 puts 7 in the low bits and the number 2 after the byte.
        w.byte(std::uint8_t((in.inStep ? 0x80u : 0u) | (unsigned(in.kind) << 3) | keyBits));
        if (keyBits == kKeyEscape) w.varint(key - kKeyEscape);
        // Writes the button's place in kButtons, not the engine's own value, which is free to
        // change.
        if (isGamepad(in.kind)) w.byte(buttonCode(GamepadButton(in.code)));
        if (in.kind == ReplayInput::Kind::StickX) w.f32(in.x);
        if (isTouch(in.kind)) w.svarint(in.code);
        if (isPositional(in.kind)) position.write(w, in.x, in.y);
    }

    w.varint(s.checks.size());
    // Checks count from the level's start like the inputs, so the running step begins again.
    step = 0;
    for (const ReplayCheck& check : s.checks) {
        w.varint(check.step - step);
        step = check.step;
        w.u32(check.digest);
    }
}

// Inputs over a whole file: more than ten times a two-hour game played
// with the mouse never still. The bound keeps what a forged file can make
// the reader hold to about 100 MB.
constexpr std::size_t kMaxInputs = std::size_t(2) << 20;

// inputsSoFar runs over all segments of the file, so the limit on inputs cannot be passed by
// spreading them over many levels.
void readSegment(Reader& r, std::uint16_t version, ReplaySegment& s, std::size_t& inputsSoFar)
{
    ReplayLevelStart& st = s.start;
    st.area = r.ranged(1, 8, "the area");
    st.level = r.ranged(1, 4, "the level");
    st.score = r.ranged(0, kMaxScore, "the score");
    st.lives = r.ranged(0, kMaxLives, "the lives");
    const std::uint8_t flags = r.byte();
    // Format 1 has six flags, up to 63; format 2 adds the one for own controls, which makes 127.
    // An older file with that bit set is refused before any controls are read.
    if (flags > (version >= 2 ? 127 : 63)) r.fail("damaged (unknown level flags)");
    st.autofire = (flags & 1u) != 0;
    st.followsOn = (flags & 2u) != 0;
    st.startedInStep = (flags & 4u) != 0;
    st.showBossLife = (flags & 8u) != 0;
    st.panicMode = (flags & 16u) != 0;
    st.intruderAlert = (flags & 32u) != 0;
    st.bossLife = r.ranged(-kMaxBossLife, kMaxBossLife, "the boss gauge");
    st.random[0] = r.u64();
    st.random[1] = r.u64();
    if (st.random[0] == 0 && st.random[1] == 0) r.fail("damaged (an empty random state)");
    st.windowWidth = r.ranged(1, kMaxWindow, "the window width");
    st.windowHeight = r.ranged(1, kMaxWindow, "the window height");
    if ((flags & kOwnControls) != 0) readControls(r, st.controls);
    s.stars = r.ranged(0, 3, "the stars");
    s.steps = r.varint();
    if (s.steps > kMaxSegmentSteps) r.fail("damaged (a level longer than any can be)");

    std::vector<std::string> keys(r.count(kMaxKeys));
    for (std::string& key : keys)
        key = r.text();

    // Every input takes two bytes at least.
    const std::size_t inputs = r.count(r.remaining() / 2);
    // Added before the loop, so an excessive total is refused before any input of this level is
    // stored; the failure also keeps the loop from starting.
    inputsSoFar += inputs;
    if (inputsSoFar > kMaxInputs) r.fail("damaged (more input than any run has)");
    std::uint64_t step = 0;
    PositionCoder position;
    for (std::size_t i = 0; i < inputs && r.ok(); ++i) {
        // Grown one by one instead of resized to the count, so memory follows the inputs really
        // read.
        ReplayInput& in = s.inputs.emplace_back();
        step += r.varint();
        if (step > s.steps) r.fail("damaged (input after the level's end)");
        in.step = step;
        const std::uint8_t head = r.byte();
        in.inStep = (head & 0x80u) != 0;
        // Four bits reach 15 while the kinds end at 11. kKinds has to grow with the enum, or a new
        // kind is refused here.
        if (((head >> 3) & 0xfu) >= ReplayInput::kKinds) r.fail("damaged (an unknown kind of input)");
        in.kind = ReplayInput::Kind((head >> 3) & 0xfu);
        const std::uint64_t keyBits = head & 7u;
        if (!isKey(in.kind) && keyBits != 0) r.fail("damaged (a key on an input that has none)");
        if (isKey(in.kind)) {
            // The reverse of the writer's escape: low bits 7 followed by 2 name key 9.
            const std::uint64_t index = keyBits == kKeyEscape ? kKeyEscape + r.varint() : keyBits;
            if (index >= keys.size())
                r.fail("damaged (an unknown key)");
            else
                in.key = keys[index];
        }
        if (isGamepad(in.kind)) {
            const std::uint8_t button = r.byte();
            // The file's version picks the numbering; what is kept is the engine's present value,
            // so nothing after this depends on the format.
            const GamepadButton* buttons = version >= 2 ? kButtons : kButtonsFormat1;
            const std::size_t known = version >= 2 ? std::size(kButtons) : std::size(kButtonsFormat1);
            if (button >= known)
                r.fail("damaged (an unknown gamepad button)");
            else
                in.code = std::int32_t(buttons[button]);
        }
        if (in.kind == ReplayInput::Kind::StickX) {
            in.x = r.f32();
            // f32 has already refused a NaN, which would slip through both comparisons.
            if (in.x < -1 || in.x > 1) r.fail("damaged (a stick beyond its range)");
        }
        if (isTouch(in.kind)) in.code = r.ranged(-kMaxFinger, kMaxFinger, "a finger");
        if (isPositional(in.kind)) position.read(r, in.x, in.y);
        if (!r.ok()) return;
    }

    // Every check takes five bytes at least.
    s.checks.resize(r.count(r.remaining() / 5));
    step = 0;
    for (ReplayCheck& check : s.checks) {
        step += r.varint();
        if (step > s.steps) r.fail("damaged (a check after the level's end)");
        check.step = step;
        check.digest = r.u32();
        if (!r.ok()) return;
    }
}

// Reads the header without a Reader, so the caller must have checked that the bytes exist.
std::uint16_t readU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t readU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

} // namespace

// Returns an empty string when the controls can be played with, else a text ready to serve as a
// read error. The touch size is tested first, then the key table judges itself.
std::string controlsProblem(const ReplayControls& controls)
{
    using Refusal = eng::KeyboardControlsTable::Refusal;
    if (controls.touch.sizeStep < 0 || controls.touch.sizeStep >= TouchLayout::kSizeSteps)
        return "damaged (a touch control size out of range)";
    switch (controls.keys.check().refusal) {
    case Refusal::None:
        return {};
    case Refusal::NoFirstKey:
        return "damaged (a control with no key)";
    case Refusal::KeyTaken:
        return "damaged (a key bound to two controls)";
    case Refusal::ButtonTaken:
        return "damaged (a gamepad button bound to two controls)";
    case Refusal::NoSuchSlot:
        return "damaged (a control bound to a gamepad button no gamepad has)";
    }
    // Reached only by a refusal the switch does not list, so a new one still counts as a problem.
    return "damaged (controls no game has)";
}

// Checks nothing itself. For read to accept the result, the replay needs at least one segment,
// exactly one for a level replay, values within the reader's ranges, and inputs and checks in
// order of step.
std::vector<std::uint8_t> write(const Replay& replay)
{
    Writer payload;
    payload.byte(std::uint8_t(replay.kind));
    payload.text(replay.gameVersion);
    payload.u64(replay.rulesFingerprint);
    payload.svarint(replay.recordedAt);
    writeEnd(payload, replay.end);
    payload.varint(replay.segments.size());
    for (const ReplaySegment& segment : replay.segments)
        writeSegment(payload, segment);

    Writer file;
    for (const char c : kMagic)
        file.byte(std::uint8_t(c));
    file.u16(kFormatVersion);
    // The header's flags; read insists on 0.
    file.u16(0);
    // The length stands before the payload, which is why the payload is built in a Writer of its
    // own.
    file.u32(std::uint32_t(payload.bytes().size()));
    std::vector<std::uint8_t>& out = file.bytes();
    out.insert(out.end(), payload.bytes().begin(), payload.bytes().end());
    // The checksum is worked out before u32 appends it to the same buffer, so it covers all bytes
    // but its own four.
    file.u32(checksum(out.data(), out.size()));
    // out is a reference, so without the move the whole buffer would be copied.
    return std::move(out);
}

// Refuses in stages, each making the next one possible: the magic, the size, the version, the
// length, the checksum, then the contents. The version is judged before the checksum, so a file in
// another format is named as such and not called damaged. On failure replay is empty and error
// says why.
bool read(const std::vector<std::uint8_t>& bytes, Replay& replay, std::string& error)
{
    replay = {};
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a replay file";
        return false;
    }
    if (bytes.size() > kMaxFileBytes) {
        error = "too large for a replay";
        return false;
    }
    if (bytes.size() < kHeaderBytes + kChecksumBytes) {
        error = "cut short";
        return false;
    }
    const std::uint16_t version = readU16(bytes.data() + 4);
    if (version < kOldestFormatVersion || version > kFormatVersion) {
        error = "replay format " + std::to_string(version) + ", this build reads formats " +
                std::to_string(kOldestFormatVersion) + " to " + std::to_string(kFormatVersion);
        return false;
    }
    const std::uint32_t length = readU32(bytes.data() + 8);
    // Added in 64 bits, since a length near 2^32 could wrap where size_t has 32. A payload of 100
    // bytes needs 116 in all.
    if (std::uint64_t(length) + kHeaderBytes + kChecksumBytes > bytes.size()) {
        error = "cut short";
        return false;
    }
    const std::size_t end = kHeaderBytes + length;
    // The length test above keeps the stored checksum inside the buffer. Bytes after it are
    // refused too, so the frame must fill the file exactly.
    if (checksum(bytes.data(), end) != readU32(bytes.data() + end) || end + kChecksumBytes != bytes.size() ||
        readU16(bytes.data() + 6) != 0) {
        error = "damaged (its checksum does not match)";
        return false;
    }

    Reader r(bytes.data() + kHeaderBytes, length);
    const std::uint8_t kind = r.byte();
    if (kind > std::uint8_t(Replay::Kind::Level)) r.fail("damaged (an unknown kind of replay)");
    replay.kind = Replay::Kind(kind);
    replay.gameVersion = r.text();
    replay.rulesFingerprint = r.u64();
    replay.recordedAt = r.svarint();
    readEnd(r, replay.end);
    // Every level takes more than twenty bytes.
    replay.segments.resize(r.count(r.remaining() / 20));
    std::size_t inputs = 0;
    for (ReplaySegment& segment : replay.segments) {
        // The segments were created in one go from the count; once one fails, the rest stay unread
        // and are discarded below.
        if (!r.ok()) break;
        readSegment(r, version, segment, inputs);
    }
    if (r.ok() && replay.segments.empty()) r.fail("damaged (no level in it)");
    if (r.ok() && replay.kind == Replay::Kind::Level && replay.segments.size() != 1)
        r.fail("damaged (a level replay of more than one level)");
    // The controls change only where a game starts or resumes: play that
    // follows on from a level keeps the program and its options.
    for (std::size_t i = 1; r.ok() && i < replay.segments.size(); ++i) {
        // Each level is held against the one before it. The first has none, so its followsOn is
        // not tested.
        const ReplayLevelStart& start = replay.segments[i].start;
        if (start.followsOn && !(start.controls == replay.segments[i - 1].start.controls))
            r.fail("damaged (controls that change between two levels played on)");
    }
    // The parse must use up the payload exactly; anything left means that length and contents
    // disagree.
    if (r.ok() && r.remaining() != 0) r.fail("damaged (bytes after its end)");
    if (!r.ok()) {
        error = r.error();
        // Whatever was parsed before the failure is thrown away, so a caller never holds part of a
        // run.
        replay = {};
        return false;
    }
    return true;
}

bool readFile(const std::string& path, Replay& replay, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Tested on the size alone, before the file is loaded, so an oversized one costs no memory.
    // The error code goes first because file_size returns a huge number when it fails.
    if (ec || size > kMaxFileBytes) {
        error = ec ? "cannot be read" : "too large for a replay";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "cannot be read";
        return false;
    }
    return read(bytes, replay, error);
}

bool writeFile(const std::string& path, const Replay& replay)
{
    // Encoded completely before the disk is touched. AtomicFile::write reports back a text, and an
    // empty one counts as success.
    const std::vector<std::uint8_t> bytes = write(replay);
    return eng::AtomicFile::write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                  true)
        .empty();
}

} // namespace replaycodec
