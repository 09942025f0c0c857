/*
 * Records a scripted session, replays it in a second engine and demands the same end state, then
 * checks error messages, cut-off recordings, the restoring of data files and script timing. In the
 * main test the script drives the first engine while a recorder writes the session down. The data
 * files, seed and clock readings in that recording then set up the second engine, and Build makes
 * the same scene in both. Walker turns input into saved files, which Finish gathers for
 * comparison. Finish also destroys its engine, which matters because the code reaches the engine
 * through Engine::Get() and other shared instances.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputScript.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/input/InputFixture.h"
#include <fmt/format.h>

using namespace engine;

namespace {

// Relative to the data folder. These are the files the session changes, so their starting contents
// must travel with the recording.
const std::vector<std::string> kDataFiles = {"prefs.json", "Save/save"};

// A small player: jumps draw random numbers and save, the joystick walks it, right-half
// swipes turn it. Everything it does depends on the input and on frame times.
class Walker : public Component {
public:
    std::unique_ptr<InputActionAsset> asset;
    Vector2 position{0, 0};
    double heading = 0;
    int jumps = 0;
    // One reading per Update, so comparing the lists checks the number of frames as well as their
    // times.
    std::vector<double> clocks;

    void Awake() override {
        asset = InputActionAsset::FromJson(input_tests::kCombatDocument);
        asset->Enable();
        // The callback holds this pointer, and the component owns the asset, so the two go away
        // together.
        asset->FindAction("Jump")->started.Add([this](const InputActionContext&) {
            ++jumps;
            // Draws from the shared generator, so a replay matches only with the same seed and the
            // same number of draws in the same order.
            position.x += Random::Shared().Range(0.0f, 1.0f);
            Prefs::Shared().SetInt("jumps", jumps);
            // The save holds the position as of the latest jump. Walking after that shows up only
            // in the text written by OnDestroy.
            WriteFileAtomic(Engine::Get().DataDir() + "/Save/save",
                            fmt::format("{} {} {}", jumps, position.x, position.y));
        });
    }
    void Update() override {
        // The distance walked depends on the frame time, so replaying the right stick values on a
        // different clock would still end elsewhere.
        position += Vector2(OnScreenJoystick::GetHorizontalAxis("Movement"),
                            OnScreenJoystick::GetVerticalAxis("Movement")) *
                    Time::DeltaTime();
        for (const Touch& t : InputSystem::Get().GetTouchscreen().Touches())
            if (t.phase == TouchPhase::Moved && t.position.x > Engine::Get().ScreenWidth() / 2)
                heading += t.deltaPosition.x / t.deltaTime;
        clocks.push_back(Time::RealtimeSinceStartup());
    }
    // Runs while the engine is being torn down, so the final position and heading reach prefs.json
    // only after that.
    void OnDestroy() override {
        Prefs::Shared().SetString("end", fmt::format("{} {} {}", position.x, position.y, heading));
    }
};

// Each line is a time in seconds, a device and its event, and # starts a comment. Finger 0 stays
// right of x = 1500, clear of the joystick that ends at 800. Finger 1 drags the joystick only
// after the scripted stick has gone back to rest at 0.9. Finger 2 lands at (1750, 150), inside the
// jump button that spans 1700 to 1850 and 100 to 250.
constexpr const char* kScript = R"(# a short session
0     pad 0 connect
0.1   key down space
0.15  key up space
0.2   stick Movement 0.5 1
0.3   touch down 0 1500 400
0.35  touch move 0 1560 420
0.4   touch move 0 1580 430
0.5   touch up 0 1600 420
0.6   key down space     # a tap inside one frame
0.6   key up space
0.7   pad 0 down buttonWest
0.8   pad 0 up buttonWest
0.9   stick Movement 0 0
1.0   touch down 1 300 300   # the joystick, dragged up and right
1.1   touch move 1 340 380
1.3   touch up 1 340 380
1.4   touch down 2 1750 150  # the jump button
1.45  touch up 2 1750 150
)";

// Holds copies, because the Walker they come from is gone once its engine is destroyed.
struct Outcome {
    std::string prefs, save;
    std::vector<double> clocks;
    int jumps = 0;
};

// The HUD: a movement joystick on the left, a jump button on the right.
void Build() {
    // Needs a live engine. A recording carries input and data files but no objects, so both runs
    // must call this to get the same scene.
    RectTransform& hud = CreateUIObject("Hud");
    hud.GetGameObject().AddComponent<Canvas>();
    auto element = [&](const char* name, float x, float y, float w, float h) -> GameObject& {
        RectTransform& rt = CreateUIObject(name, &hud);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetPosition(Vector3(x, y, 0));
        rt.GetGameObject().AddComponent<Image>();
        return rt.GetGameObject();
    };
    element("Joystick", 0, 0, 800, 1080).AddComponent<OnScreenJoystick>();
    // The button acts as the space key, so a touch on it reaches Jump through the document's
    // keyboard binding.
    element("JumpButton", 1700, 100, 150, 150).AddComponent<OnScreenButton>().controlPath =
        "<Keyboard>/space";
    GameObject::Create("Walker").AddComponent<Walker>();
}

Outcome Finish(std::unique_ptr<Engine>& engine, const std::string& dir) {
    Outcome o;
    auto* w = GameObject::Find("Walker")->GetComponent<Walker>();
    // The order matters: the Walker's values are copied while it exists, then the engine is
    // destroyed so that OnDestroy runs and the preferences are written, and only then are the
    // files read.
    o.clocks = w->clocks;
    o.jumps = w->jumps;
    engine.reset();
    o.prefs = ReadFile(dir + "/prefs.json").value_or("");
    o.save = ReadFile(dir + "/Save/save").value_or("");
    return o;
}

TEST(ReplayTest, ARecordedSessionReplaysToTheSameEndState) {
    const std::string recordDir = testing_support::MakeTempDir("rec");
    const std::string recording = recordDir + "/session.rec";
    // The starting files exist before recording begins, so the recording has contents to carry
    // over to the replay folder.
    MakeDirectories(recordDir + "/Save");
    WriteFileAtomic(recordDir + "/Save/save", "0 0 0");
    WriteFileAtomic(recordDir + "/prefs.json", R"({"jumps": {"int": 0}})");

    Outcome original;
    {
        EngineConfig cfg;
        cfg.dataDir = recordDir;
        cfg.seed = 42;
        cfg.logToStderr = false;
        auto engine = std::make_unique<Engine>(std::move(cfg));
        std::string error;
        auto script = InputScript::Parse(kScript, error);
        ASSERT_TRUE(script) << error;
        InputSystem& input = InputSystem::Get();
        input.AddSource(std::make_unique<InputScript>(std::move(*script)));
        // Attached before the scene is built and the first frame runs, so the recording covers the
        // session from its start.
        input.SetRecorder(InputRecorder::Create(recording, *engine,
                                                InputRecording::ReadDataFiles(recordDir, kDataFiles), error));
        ASSERT_TRUE(input.Recorder()) << error;
        Build();
        // Uneven frame times with a loading hitch, as a window's wall clock gives them.
        for (int i = 0; i < 150; ++i) {
            // The ordinary steps cycle through 0.011, 0.0147, 0.0184, 0.0221 and 0.0258. The third
            // frame jumps by about 0.713 s, so many script lines come due at once. Its long
            // decimal also shows whether clock readings survive being written as text without
            // rounding.
            engine->GetSimulatedClock()->SetFrameStep(i == 2 ? 0.7130000000000001 : 0.011 + 0.0037 * (i % 5));
            engine->Frame();
        }
        original = Finish(engine, recordDir);
    }
    // The four are the space key at 0.1, the tap at 0.6, buttonWest at 0.7 and the on-screen
    // button at 1.4. Presses that fall into the same long frame must still count one by one.
    ASSERT_EQ(original.jumps, 4);

    const std::string replayDir = testing_support::MakeTempDir("replay");
    std::string error, warning;
    auto parsed = InputRecording::Parse(ReadFile(recording).value_or(""), error, warning);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(warning.empty());
    EXPECT_EQ(parsed->seed, 42u);
    ASSERT_EQ(parsed->frames.size(), 150u);
    ASSERT_TRUE(InputReplay::RestoreDataFiles(*parsed, replayDir, error)) << error;
    EngineConfig cfg;
    cfg.dataDir = replayDir;
    cfg.logToStderr = false;
    // Has to happen before the engine is built, since the configuration is moved into it.
    InputReplay::Configure(*parsed, cfg);
    auto engine = std::make_unique<Engine>(std::move(cfg));
    auto replay = std::make_unique<InputReplay>(std::move(*parsed));
    replay->Start(*engine);
    // Read now, because the replay is handed over to the input system on the next line.
    const int frames = replay->FrameCount();
    InputSystem::Get().AddSource(std::move(replay));
    EXPECT_TRUE(InputSystem::Get().IsReplaying());
    Build();
    engine->RunFrames(frames);
    // Replaying ends by itself once the recorded frames have been played.
    EXPECT_FALSE(InputSystem::Get().IsReplaying());
    const Outcome replayed = Finish(engine, replayDir);

    // Compared as exact doubles, with no tolerance, since any drift would also change positions.
    EXPECT_EQ(replayed.clocks, original.clocks) << "every frame on its recorded clock reading";
    EXPECT_EQ(replayed.jumps, original.jumps);
    EXPECT_EQ(replayed.save, original.save);
    EXPECT_EQ(replayed.prefs, original.prefs);
    // Two missing files would also compare equal as empty text. This shows that the preferences
    // really were written at shutdown.
    EXPECT_NE(original.prefs.find("\"end\""), std::string::npos);
}

TEST(ReplayTest, MalformedRecordingsAndScriptsNameTheLine) {
    const std::string head = "dropcity-input-recording 1\nseed 1\nscreen 1920 1080\ndate 0\nstart 0\n";
    // A file line gives a path and a byte count, and the contents follow it. In the 30-byte case
    // only 11 bytes are left, counting "abc", "frames" and their newlines. Paths that are absolute
    // or climb out with ".." are refused, since restoring them would write outside the data
    // folder.
    const struct {
        std::string text;
        const char* says;
    } recordings[] = {
        {"", "line 0: the file is empty"},
        {"hello\n", "line 1: not an input recording"},
        {"dropcity-input-recording 9\n", "version 9 is not one this build reads"},
        {head + "file ../../etc/passwd 3\nabc\nframes\n",
         "line 6: file path \"../../etc/passwd\" leaves the data folder"},
        {head + "file /etc/passwd 3\nabc\nframes\n", "leaves the data folder"},
        {head + "file prefs.json 30\nabc\nframes\n", "is shorter than its 30 bytes"},
        {head + "frames\nkey down w\n", "line 7: an event before the first frame line"},
        {head + "frames\nf 0.1\nf 0.05\n", "line 8: clock 0.05 goes back from 0.1"},
        {head + "frames\nf 0.1\nkey down shiftlock\n", "line 8: unknown key \"shiftlock\""},
        {head + "frames\nf 0.1\nstick Movement 2 0\n", "2 is outside [-1, 1]"},
        {head + "frames\nf 0.1\ntouch down -1 5 5\n", "is not a finger id"},
        {head + "screen 0 5\nframes\n", "line 6: screen takes two sizes"},
    };
    for (const auto& c : recordings) {
        SCOPED_TRACE(c.text);
        std::string error, warning;
        EXPECT_FALSE(InputRecording::Parse(c.text, error, warning));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Times may repeat but not go back: the session script above has two lines at 0.6, while 0.5
    // after 1 is an error.
    const struct {
        const char* text;
        const char* says;
    } scripts[] = {
        {"0.5 key down space\nsoon key up space\n", "line 2: \"soon\" is not a time"},
        {"1 key down space\n0.5 key up space\n", "line 2: time 0.5 comes before the 1 above it"},
        {"1 key press space\n", "line 1: key: \"press\" is neither down nor up"},
        {"1 pad 9 down buttonSouth\n", "\"9\" is not a gamepad slot"},
        {"1 touch down 1 nan 4\n", "\"nan\" is not a number"},
        {"1 joystick Movement 0 1\n", "unknown device \"joystick\""},
        {"1 mouse move 4\n", "takes the form \"mouse move|wheel X Y\""},
    };
    for (const auto& c : scripts) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ReplayTest, ARecordingCutShortReplaysUpToTheCut) {
    std::string error, warning;
    // The last line has no newline, as when writing stops midway. It is dropped with a warning,
    // and the two frames and one event before it are kept.
    auto r = InputRecording::Parse("dropcity-input-recording 1\nframes\nf 0.1\nkey down w\nf 0.2\nkey do",
                                   error, warning);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->frames.size(), 2u);
    EXPECT_EQ(r->frames[0].events.size(), 1u);
    EXPECT_NE(warning.find("line 6 is cut short"), std::string::npos) << warning;
}

TEST(ReplayTest, AReplayNeverOverwritesAProfile) {
    const std::string dir = testing_support::MakeTempDir("replay");
    WriteFileAtomic(dir + "/prefs.json", "{}");
    InputRecording r;
    r.files = {{"prefs.json", R"({"jumps": {"int": 9}})"}, {"Save/save", "9"}};
    std::string error;
    EXPECT_FALSE(InputReplay::RestoreDataFiles(r, dir, error));
    EXPECT_NE(error.find("already holds prefs.json"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(dir + "/prefs.json"), "{}");
    // The save does not exist yet, but it must not be written either: a refusal leaves the folder
    // as it was.
    EXPECT_FALSE(FileExists(dir + "/Save/save"));
}

class ScriptTest : public input_tests::InputTest {};

TEST_F(ScriptTest, EventsArriveInTheFrameTheirTimeComes) {
    std::string error;
    // The two lines at 0.05 are due together, so a single frame must take in both the release of W
    // and the press of A.
    auto script = InputScript::Parse("0 key down w\n0.05 key up w\n0.05 key down a\n", error);
    ASSERT_TRUE(script) << error;
    In().AddSource(std::make_unique<InputScript>(std::move(*script)));
    Frames(1);
    EXPECT_TRUE(In().GetKeyboard().IsPressed(Key::W));
    Frames(1); // 2/60 s < 0.05
    EXPECT_TRUE(In().GetKeyboard().IsPressed(Key::W));
    Frames(1); // 3/60 s = 0.05
    EXPECT_FALSE(In().GetKeyboard().IsPressed(Key::W));
    EXPECT_TRUE(In().GetKeyboard().IsPressed(Key::A));
}

} // namespace
