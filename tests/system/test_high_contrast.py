"""The real program under the high-contrast schemes a Linux user can pick, on
an X display under a window manager: each screen walked from the keyboard,
every text's contrast (a tooltip's too) measured from the pixels of the
window, one line a text for the table of contrasts (`pytest-3 -s` shows
it). Under each high-contrast scheme every text stands at least 4.5 : 1
from its ground and the text boxes' outlines 3 : 1 from the face; the
default scheme keeps its own colours, and a dark scheme that is none of
them keeps every text readable. A portal that is missing, slow or answers
garbage changes nothing and delays nothing, and GNOME's switch turned while
a screen is shown reaches that screen."""

import collections
import filecmp
import os
import re
import subprocess
import time

import pytest

from harness import keyboard, tools
from harness.portal import FakePortal, need_gio
from harness.tools import TIMEOUT, within
from harness.x_session import XSession

# Scheme, how the desktop tells it, whether it is a high-contrast one, and
# whether the terms screen must be the default's pixel for pixel.
SCHEMES = [
    pytest.param("-", "no", False, id="default"),
    pytest.param("kde:white-on-black", "yes", False, id="kde-white-on-black"),
    pytest.param("kde:black-on-white", "yes", False, id="kde-black-on-white"),
    pytest.param("portal:gnome", "yes", False, id="gnome-switch"),
    pytest.param("portal:appearance", "yes", False, id="portal-contrast"),
    pytest.param("kde:breeze-dark", "dark", False, id="kde-breeze-dark"),
    # Nothing of the default changed: the same pixels as without a portal.
    pytest.param("portal:off", "no", True, id="portal-off"),
    pytest.param("bus", "no", True, id="portal-missing"),
    pytest.param("portal:garbage", "no", True, id="portal-garbage"),
]

# A KDE colour scheme as Plasma writes it into kdeglobals: its name, and per
# colour set its background and foreground (R,G,B).
KDE_SCHEMES = {
    "white-on-black": ("HighContrastBlack", [
        ("Window", "0,0,0", "255,255,255"), ("View", "0,0,0", "255,255,255"),
        ("Button", "0,0,0", "255,255,255"), ("Selection", "255,255,0", "0,0,0"),
        ("Tooltip", "0,0,0", "255,255,255")]),
    "black-on-white": ("HighContrastWhite", [
        ("Window", "255,255,255", "0,0,0"), ("View", "255,255,255", "0,0,0"),
        ("Button", "255,255,255", "0,0,0"), ("Selection", "0,0,128", "255,255,255"),
        ("Tooltip", "255,255,255", "0,0,0")]),
    "breeze-dark": ("BreezeDark", [
        ("Window", "49,54,59", "239,240,241"), ("View", "35,38,41", "239,240,241"),
        ("Button", "49,54,59", "239,240,241"), ("Selection", "61,174,233", "239,240,241"),
        ("Tooltip", "49,54,59", "239,240,241")]),
}
KDE_BACKGROUNDS = ("BackgroundNormal", "BackgroundAlternate")
KDE_FOREGROUNDS = ("ForegroundNormal", "ForegroundActive", "ForegroundInactive", "ForegroundLink",
                   "ForegroundVisited", "ForegroundNegative", "ForegroundNeutral",
                   "ForegroundPositive", "DecorationFocus", "DecorationHover")

# The regions measured on each screen: "NAME LEFT TOP WIDTH HEIGHT [edge]",
# in twips.
TERMS_REGIONS = """Text1 4200 7680 3735 285
Text1-outline 4200 7680 3735 285 edge
cmdContinue 4620 7020 1215 375
Command1 6180 7020 1215 375
page 60 1400 3000 2800"""
RIGHT_REGIONS = """lblQuestion 2280 4680 7335 855
lblResponse2 6960 5640 3615 495
lblCorrect 240 2400 2535 375
lblPercent 240 2880 2535 375
lblMain1 360 6600 3375 360
Label2 360 6960 3375 375
cmdEnter 5460 5580 1215 372
txtAnswer-outline 5400 6120 1335 492 edge
cmdEnteranswer 5460 6780 1215 372
cmdExit 1500 7500 1215 372
cmdTerms 1140 6180 1815 375
Label1 60 60 3000 1000"""
WRONG_REGIONS = """lblResponse2 6960 5640 3615 495
lblResponse 6960 6240 3615 495
lblRef 6960 6840 3615 495"""
COMPLETION_REGIONS = """Label3 2520 4800 7335 375
lblPercent 2280 5280 7575 375
Label4 2400 5880 7335 495
lblMain1 360 7560 3375 360
Label2 360 7920 3375 375
Command4 5460 6540 1335 372
cmdExit 5460 7140 1335 372
cmdTerms 1140 7140 1815 375"""
TOOLTIP_REGIONS = "tooltip 0 0 15000 1500"

TERMS_TEXTS = ["Text1", "cmdContinue", "Command1"]

Measured = collections.namedtuple("Measured", "ink ground ratio")


class Run:
    """The program started for a scheme in an X session of its own: its
    home, the desktop's variables, and a session bus with the portal where
    the scheme has one."""

    def __init__(self, session, program, text_contrast, folder, how):
        need_session_tools()
        self.session = session
        self.text_contrast = text_contrast
        self.folder = folder
        self.portal = None
        self.window = None
        session.start_display("1280x1024x24")
        session.start_window_manager()
        session.xdotool("mousemove", "0", "0")
        env = self._desktop(how)
        self.started = time.monotonic()
        with open(f"{folder}/stdout", "w") as out, open(f"{folder}/stderr", "w") as err:
            self.process = session.start([program], env=env, stdout=out, stderr=err)

    def _desktop(self, how):
        """The program's environment for the way the desktop tells the
        scheme ("-", "kde:SCHEME", "portal:MODE" or "bus", a bus without a
        portal), with the files, bus and portal that way needs."""
        folder = self.folder
        os.makedirs(f"{folder}/home/.config")
        os.makedirs(f"{folder}/runtime", mode=0o700)
        env = {"PATH": "/usr/bin:/bin", "HOME": f"{folder}/home",
               "XDG_RUNTIME_DIR": f"{folder}/runtime", "LANG": "C.UTF-8",
               "DISPLAY": self.session.display}
        desktop, _, detail = how.partition(":")
        if desktop == "kde":
            # Plasma's session bus, without a portal.
            with open(f"{folder}/home/.config/kdeglobals", "w") as kdeglobals:
                kdeglobals.write(kde_colours(*KDE_SCHEMES[detail]))
            env.update(XDG_CURRENT_DESKTOP="KDE", KDE_SESSION_VERSION="5")
        elif desktop in ("portal", "bus"):
            env.update(XDG_CURRENT_DESKTOP="GNOME")
        if desktop != "-":
            env.update(DBUS_SESSION_BUS_ADDRESS=self.session.start_session_bus())
        if desktop == "portal":
            self.portal = FakePortal(self.session, detail)
        return env

    def screen(self, title):
        """Waits for the window with that caption and gives it the keyboard."""
        try:
            self.window = self.session.wait_window(re.escape(title))
        except AssertionError as error:
            raise AssertionError(f"{error}; the program's stderr: {self.stderr()}") from None
        self.session.xdotool("windowfocus", "--sync", self.window)

    def key(self, *keys):
        keyboard.press(self.session, *keys)

    def type(self, text):
        keyboard.type_text(self.session, text)

    def measure(self, regions, shot, window=None):
        """The regions' ink, ground and contrast in a screenshot of the
        window, by name; none where the window has no pixels now."""
        done = subprocess.run([self.text_contrast, window or self.window, f"{self.folder}/{shot}.png"],
                              input=regions, capture_output=True, text=True,
                              env=self.session.environment(), timeout=TIMEOUT)
        if done.returncode != 0:
            return None
        measured = {}
        for line in done.stdout.splitlines():
            name, ink, ground, ratio = line.split()
            measured[name] = Measured(ink, ground, float(ratio))
        return measured

    def shoot(self, regions, shot, texts, window=None):
        """Measures the regions once none of the named texts is blank: the
        screen may still be painting what the last key asked for."""
        last = {}

        def painted():
            measured = last["measured"] = self.measure(regions, shot, window)
            if measured and all(measured[text].ratio != 1.0 for text in texts):
                return measured
            return None

        return within(painted, lambda: f"{shot}: blank texts: {last['measured']}")

    def tooltip(self):
        """The cockpit picture's tooltip, with the pointer resting on the
        picture; then the pointer back in the corner and the tooltip gone."""
        self.session.xdotool("mousemove", "--window", self.window, "400", "180")
        tips = within(self.tooltips, "a tooltip over the cockpit picture")
        measured = self.shoot(TOOLTIP_REGIONS, "tooltip", ["tooltip"], window=tips[0])
        self.session.xdotool("mousemove", "0", "0")
        within(lambda: not self.tooltips(), "the tooltip gone with the pointer")
        return measured

    def tooltips(self):
        """The program's shown windows but the screen's: its tooltip."""
        return [window for window in self.session.windows("--class", "kor-review")
                if window != self.window]

    def wait_end(self, what):
        return tools.wait_end(self.process, what)

    def exit_from_terms(self):
        """"Exit Program" from the keyboard: the third control in the tab
        order."""
        self.key("Tab", "Tab", "Return")
        self.wait_end("Exit Program")

    def stderr(self):
        with open(f"{self.folder}/stderr") as err:
            return err.read(2000)


def need_session_tools():
    tools.need("Xvfb", "openbox", "xdotool", "dbus-daemon")
    need_gio()


def kde_colours(scheme, sets):
    lines = ["[General]", f"ColorScheme={scheme}"]
    for name, background, foreground in sets:
        lines += ["", f"[Colors:{name}]"]
        lines += [f"{key}={background}" for key in KDE_BACKGROUNDS]
        lines += [f"{key}={foreground}" for key in KDE_FOREGROUNDS]
    return "\n".join(lines) + "\n"


def report(scheme, state, measured, kind):
    """The table's lines of a state, and the checks of the scheme's kind."""
    for name, (ink, ground, ratio) in measured.items():
        print(f"{scheme} | {state} | {name} | {ink} on {ground} | {ratio} : 1")
    for name, (ink, ground, ratio) in measured.items():
        if name in ("page", "Label1"):
            continue
        if name.endswith("-outline"):
            if kind != "yes":
                continue
            need = 3
        else:
            if kind == "no":
                continue
            need = 4.5
        assert ratio >= need, f"{state}: {name} at {ratio} : 1 ({ink} on {ground}), less than {need} : 1"


def walk(run, scheme, kind):
    """Every screen from the keyboard: the terms, a right answer (and the
    tooltip), a wrong one, the completion screen; Esc ends the program."""
    run.screen("KOR Review Program")
    terms = run.shoot(TERMS_REGIONS, "terms", TERMS_TEXTS)
    report(scheme, "terms", terms, kind)
    run.key("Return")
    run.screen("KOR Limitations")
    run.key("Return")
    run.type("40")
    run.key("Return")
    right = run.shoot(RIGHT_REGIONS, "right", ["lblQuestion", "lblResponse2", "lblCorrect", "lblPercent"])
    report(scheme, "right answer", right, kind)
    report(scheme, "right answer", run.tooltip(), kind)
    run.key("Return")
    run.type("0")
    run.key("Return")
    report(scheme, "wrong answer", run.shoot(WRONG_REGIONS, "wrong", ["lblResponse", "lblRef"]), kind)
    for _ in range(33):
        run.key("Return", "Return")
    run.key("Return")
    run.screen("KOR Quit or Continue?")
    completion = run.shoot(COMPLETION_REGIONS, "completion", ["Label3", "lblPercent", "Label4"])
    report(scheme, "completion", completion, kind)
    run.key("Escape")
    assert run.wait_end("Esc") == 0, "the program ended with an error status"
    assert run.stderr() == "", "the program wrote to stderr"
    return terms, right


@pytest.mark.parametrize("how, kind, like_default", SCHEMES)
def test_scheme(request, program, text_contrast, work, x_session, how, kind, like_default):
    run = Run(x_session, program, text_contrast, f"{work}/scheme", how)
    terms, right = walk(run, request.node.callspec.id, kind)
    # The page and band: white outside high contrast, the scheme's window
    # colour under it (the ground of the terms screen's text box stays its own).
    page, band, face = terms["page"].ink, right["Label1"].ink, right["lblResponse2"].ground
    expected = face if kind == "yes" else "#ffffff"
    assert (page, band) == (expected, expected), \
        f"page {page} and band {band}, not {'the face' if kind == 'yes' else 'white'} {expected}"
    if like_default:
        assert filecmp.cmp(default_terms(program, text_contrast, work), f"{work}/scheme/terms.png",
                           shallow=False), "the terms screen differs from the default's"


def default_terms(program, text_contrast, work):
    """A shot of the terms screen in the default scheme, from an X session
    of its own."""
    session = XSession()
    try:
        run = Run(session, program, text_contrast, f"{work}/default", "-")
        run.screen("KOR Review Program")
        run.shoot(TERMS_REGIONS, "terms", TERMS_TEXTS)
        run.exit_from_terms()
    finally:
        session.stop()
    return f"{work}/default/terms.png"


def test_portal_slow(program, text_contrast, work, x_session):
    """A portal that answers 3 seconds late: the terms screen as soon as
    without one, in the default colours; once the answer comes, GNOME's high
    contrast."""
    run = Run(x_session, program, text_contrast, work, "portal:slow")
    run.screen("KOR Review Program")
    shown = time.monotonic() - run.started
    assert shown < 2.5, f"the terms screen came after {shown:.3f} s"
    before = run.shoot(TERMS_REGIONS, "before", TERMS_TEXTS)
    assert before["page"].ink == "#ffffff", "high contrast before the portal answered"
    # The page takes the face colour of Qt's own palette, as GNOME's high
    # contrast gives it.
    within(lambda: ink_of(run.measure(TERMS_REGIONS, "after"), "page") == "#efefef",
           "the portal's late answer on the terms screen")
    print(f"portal-slow | terms screen shown after {shown:.3f} s; high contrast once the portal answered")
    run.exit_from_terms()


def test_switch_while_shown(program, text_contrast, work, x_session):
    """GNOME's switch turned on while the quiz screen shows a wrong answer,
    and off again: the correct answer line takes the scheme's text colour,
    then its own again."""
    run = Run(x_session, program, text_contrast, work, "portal:off")
    run.screen("KOR Review Program")
    run.key("Return")
    run.screen("KOR Limitations")
    run.key("Return", "Return")
    off = run.shoot(WRONG_REGIONS, "off", ["lblResponse"])
    assert off["lblResponse"].ink != "#000000", f"the answer line is black: {off}"
    last = {}

    def answer_line_black():
        last["measured"] = run.measure(WRONG_REGIONS, "switched")
        return ink_of(last["measured"], "lblResponse") == "#000000"

    run.portal.switch(True)
    within(answer_line_black, lambda: f"the switch on the shown screen: {last['measured']}")
    print(f"switch-while-shown | switch on | {last['measured']['lblResponse']}")
    run.portal.switch(False)
    within(lambda: not answer_line_black(), lambda: f"the switch back on the shown screen: {last['measured']}")
    print(f"switch-while-shown | switch off | {last['measured']['lblResponse']}")
    run.key("Escape")
    run.wait_end("Esc")


def ink_of(measured, name):
    """The ink of a region, where the window could be measured."""
    return measured[name].ink if measured else None
