"""Takes the whole quiz with Orca, the screen reader, from the keyboard
alone: the program and Orca on a display and buses of their own
(harness.orca). What Orca's debug log says it spoke must be the phrases
that the steps below expect, in Orca 43's words or in Orca 48's, in order,
with nothing else in between; the echo of the keys themselves is left out.
At a listener's pace each key waits until Orca has said what the key before
should make it say, and what it said is checked then, and until Orca has
gone quiet, as a listener hears a phrase out; with quick keys they
come 0.3 s apart, and everything Orca said is checked at the end. Fails
when Orca says nothing, or a phrase is missing, stale, repeated or out of
order, and when the program prints anything."""

import fnmatch
import os
import time

import pytest

from harness import tools
from harness.orca import Orca

DISCLAIMER = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "disclaimer.txt")

PACES = [pytest.param(None, id="listener"), pytest.param(0.3, id="quick")]

# Orca 43 takes its key listener down and up again as the active window
# changes: a key then on its way to it gets no answer, and Qt 6.4's bridge
# warns of that and hands the key on to the program itself.
HARMLESS = 'QSpiApplication::keyEventError  "org.freedesktop.DBus.Error.NoReply"'


class Words:
    """Orca's words, by version: a button's role, and how a notification
    is said. Orca 43 says a notification in one utterance, and ends a
    message that ends in a letter or digit with a full stop; Orca 48 says
    the role, then the message as it is."""

    def __init__(self, major):
        self.major = major
        self.button = "push button" if major == "43" else "button"

    def notice(self, text):
        if self.major == "43":
            return [f"notification {text}." if text[-1].isalnum() else f"notification {text}"]
        return ["notification", text]


def percent(correct, answered):
    """correct / answered in whole percent, an exact half to the even
    neighbour."""
    whole, rest = divmod(100 * correct, answered)
    if 2 * rest > answered or (2 * rest == answered and whole % 2 == 1):
        whole += 1
    return whole


def steps(words):
    """What each key makes Orca say: (keys, phrases). Keys for xdotool,
    "type:TEXT" to type TEXT, "-" for none (the program's start). A phrase
    is a glob pattern for one whole utterance, its blanks collapsed. Each
    control is said with its own description; a message follows it as a
    notification."""
    button, notice = words.button, words.notice
    with open(DISCLAIMER, encoding="utf-8") as text:
        disclaimer = " ".join(text.read().split())
    next_question = [f"Next Question {button}.", "Press to see the next question."]
    answer_box = ["Answer text.", "Enter your answer here!"]
    walk = [
        # The terms: the disclaimer, a picture, read after "I Agree".
        ("-", ["KOR Review Program.", f"I Agree {button}.", "Accept the terms of use and start the quiz.",
               *notice(f"Terms and Contitions for use: {disclaimer}")]),
        ("shift+Tab", [f"Exit Program {button}.", "Decline the terms and quit."]),
        ("Tab", [f"I Agree {button}.", "Accept the terms of use and start the quiz."]),
        ("Return", ["KOR Limitations.", *next_question]),
        # A wrong answer: verdict, right answer, reference, score.
        ("Return", [*answer_box, *notice("The minimum oil temp is - ___ C for engine start.")]),
        ("type:41", []),
        ("Return", [*next_question, *notice(
            "That's Not Correct! The Correct Answer is 40 Reference Vol 1 - 01-79-10 0 out of 1 correct! 0 percent")]),
        # Round the screen and back: the button reads its tooltip alone.
        ("shift+Tab", [f"Terms and Conditions {button}.", "Leave the quiz and read the terms of use."]),
        ("Tab", next_question),
        # The same answer judged again, the focus already where it lands.
        ("alt+e", notice(
            "That's Not Correct! The Correct Answer is 40 Reference Vol 1 - 01-79-10 0 out of 2 correct! 0 percent")),
        # A right answer.
        ("Return", [*answer_box, *notice("The minimum oil temp for take-off power is - ___ C.")]),
        ("type:30", []),
        ("Return", [*next_question, *notice("Correct! 1 out of 3 correct! 33 percent")]),
        # The next question, and the one after it with the focus still in the box.
        ("alt+n", [*answer_box, *notice("The Minimum engine fuel temp is - ___ C.")]),
        ("alt+n", notice("The maximum engine fuel temp unrestricted is + ___ C.")),
        # An empty answer: no verdict, the rest as shown.
        ("Return", [*next_question, *notice(
            "The Correct Answer is 90 Reference Vol 1 - 01-73-10 1 out of 4 correct! 25 percent")]),
    ]
    # The walk to the end: every further question, each left empty.
    for answered in range(5, 36):
        walk.append(("Return", [*answer_box, *notice("*_*")]))
        walk.append(("Return", [*next_question, *notice(
            f"The Correct Answer is * Reference Vol * 1 out of {answered} correct! "
            f"{percent(1, answered)} percent")]))
    walk += [
        ("Return", ["KOR Quit or Continue?", f"Start Over! {button}.", "Start the quiz over.",
                    *notice("You answered 3 percent correct!")]),
        ("shift+Tab", [f"Terms and Conditions {button}.", "Read the terms of use again."]),
        ("Tab", [f"Start Over! {button}.", "Start the quiz over."]),
        ("Escape", []),
    ]
    return walk


def press(session, key):
    if key == "-":
        return
    if key.startswith("type:"):
        session.xdotool("type", "--delay", "50", key[len("type:"):])
    else:
        session.xdotool("key", key)


def check_spoken(orca, expected, after):
    """Every utterance so far must match the phrase expected in its place,
    and every phrase expected so far must have been said."""
    utterances = orca.spoken()
    said = "Orca said, in all:\n" + "\n".join(f"    {utterance}" for utterance in utterances)
    for place, utterance in enumerate(utterances):
        wanted = expected[place] if place < len(expected) else "nothing"
        assert place < len(expected) and fnmatch.fnmatchcase(utterance, wanted), \
            f'after {after}, Orca said "{utterance}" where "{wanted}" was expected\n{said}'
    assert len(utterances) >= len(expected), \
        f'after {after}, Orca did not say "{expected[len(utterances)]}"\n{said}'


@pytest.mark.parametrize("pace", PACES)
def test_whole_quiz(x_session, work, program, pace):
    tools.need("Xvfb", "xdotool")
    x_session.start_display("1280x1024x24")
    orca = Orca(x_session, work)
    words = Words(orca.major)
    expected = [orca.GREETING]
    orca.start(program)
    for key, phrases in steps(words):
        press(x_session, key)
        # The program's start is waited for at any pace: keys go to its window.
        if pace is None or key == "-":
            orca.wait_for(len(expected) + len(phrases))
            expected += phrases
            check_spoken(orca, expected, key)
            orca.settle()
        else:
            expected += phrases
            time.sleep(pace)

    status = orca.program_status("Esc")
    with open(orca.program_output, encoding="utf-8", errors="replace") as out:
        printed = [line for line in out if not line.startswith(HARMLESS)]
    assert status == 0, f"the program ended with status {status}: {''.join(printed)}"
    assert printed == [], "the program printed"
    orca.wait_for(len(expected))
    # Nothing more may follow the last expected phrase.
    time.sleep(0.5)
    check_spoken(orca, expected, "the end")
    print(f"spoken by Orca: {len(expected)} phrases as expected")
