#pragma once

// The screens and their controls: each one's object name, what it is (the
// constant's name) and its caption, in one place. The object names are the
// ones the program has always had, terse as they are; the screens build their
// controls from these, the engine names the quiz screen's display fields by
// them, and the tests find the controls by them. Plain C++, for the engine
// links no toolkit.
//
// The tests compare what the screens show with texts of their own, never with
// the captions here, so that a caption changed here is seen; test_screen_layout
// also keeps its own table of object names.
namespace controls {

struct Control {
    const char *name; // the object name
    const char *caption; // the fixed caption, window title or text; "" where none
};

// Shared by all three screens: the band at the top, the logo banner in front
// of it, the cockpit picture below it; on the quiz and completion screens the
// two credit lines.
namespace frame {
inline constexpr Control kTitleBand{"Label1", ""};
inline constexpr Control kBanner{"Image2", ""};
inline constexpr Control kCockpit{"imgMerrow", ""};
inline constexpr Control kCredit{"lblMain1", "Courtesy of www.kor-review.example"};
inline constexpr Control kTagline{"Label2", "Resources for Aviation Professionals"};
} // namespace frame

// The terms of use, shown at start.
namespace terms {
inline constexpr Control kWindow{"frmKORIntro", "KOR Review Program"};
inline constexpr Control kHeading{"Image3", ""}; // a picture of the heading
inline constexpr Control kDisclaimer{"Image1", ""}; // a picture of the terms
inline constexpr Control kAgree{"cmdContinue", "I Agree"};
inline constexpr Control kCopyright{
    "Text1", "Copyright \u00A9 2026 KOR Review Project. All rights reserved."};
inline constexpr Control kExitProgram{"Command1", "Exit Program"};
} // namespace terms

// The quiz.
namespace quiz_screen {
inline constexpr Control kWindow{"frmKORLimit", "KOR Limitations"};
inline constexpr Control kQuestion{"lblQuestion", ""};
inline constexpr Control kVerdict{"lblResponse2", ""};
inline constexpr Control kCorrectAnswer{"lblResponse", ""};
inline constexpr Control kReference{"lblRef", ""};
inline constexpr Control kScore{"lblCorrect", ""};
inline constexpr Control kPercent{"lblPercent", ""};
inline constexpr Control kNextQuestion{"cmdEnter", "&Next Question"};
inline constexpr Control kAnswerBox{"txtAnswer", ""};
inline constexpr Control kEnterAnswer{"cmdEnteranswer", "&Enter Answer"};
inline constexpr Control kExit{"cmdExit", "E&xit"};
inline constexpr Control kTerms{"cmdTerms", "Terms and Conditions"};
} // namespace quiz_screen

// Shown after the last question.
namespace completion {
inline constexpr Control kWindow{"frmKOREnd", "KOR Quit or Continue?"};
// Never written, and covered by kCompleted: kept as the screen always had it.
inline constexpr Control kQuestion{"lblQuestion", ""};
inline constexpr Control kCompleted{"Label3", "You have completed all of the questions."};
inline constexpr Control kResult{"lblPercent", ""};
inline constexpr Control kWhatNext{"Label4", "What would you like to do?"};
inline constexpr Control kStartOver{"Command4", "&Start Over!"};
inline constexpr Control kExit{"cmdExit", "E&xit"};
inline constexpr Control kTerms{"cmdTerms", "Terms and Conditions"};
} // namespace completion

} // namespace controls
