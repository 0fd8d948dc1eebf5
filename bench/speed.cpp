// Speed in the process, each against its floor: every screen switch of the
// navigation table, and a judged answer, on the platform that QT_QPA_PLATFORM
// names. Google Benchmark's report goes to stderr; the lines of the results
// table to stdout.
#include "Program.h"
#include "Table.h"
#include <QApplication>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// The top-level windows shown; the screen left last stays hidden beside them.
qsizetype shownWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::count_if(windows.begin(), windows.end(),
                         [](const QWidget *window) { return window->isVisible(); });
}

using Clock = std::chrono::steady_clock;

constexpr int kRepetitions = 15;
constexpr double kFrameMs = 1000.0 / 60;

// The one program of the run; the benchmarks take it where they need it.
Program *program = nullptr;

template <typename Action>
void timeIteration(benchmark::State &state, Action action)
{
    const Clock::time_point start = Clock::now();
    action();
    waitForExposure();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

struct Switch {
    const char *name;
    ScreenId from;
    const char *button;
    ScreenId to;
    // The quiz is answered through to its last question first.
    bool lastQuestion = false;
};

const Switch kSwitches[] = {
    {"terms to quiz", ScreenId::frmKORIntro, "cmdContinue", ScreenId::frmKORLimit},
    {"quiz to completion", ScreenId::frmKORLimit, "cmdEnter", ScreenId::frmKOREnd, true},
    {"completion to quiz", ScreenId::frmKOREnd, "Command4", ScreenId::frmKORLimit},
    {"quiz to terms", ScreenId::frmKORLimit, "cmdTerms", ScreenId::frmKORIntro},
    {"completion to terms", ScreenId::frmKOREnd, "cmdTerms", ScreenId::frmKORIntro},
};

// The click, the new screen painted and the old one deleted; it must leave
// exactly the target's window.
void switchScreen(benchmark::State &state, const Switch &change)
{
    for (auto _ : state) {
        program->goTo(change.from);
        if (change.lastQuestion)
            program->answerAll();
        timeIteration(state, [&] { program->click(change.button); });
        if (!program->on(change.to) || shownWindows() != 1) {
            state.SkipWithError("the click did not switch the screen");
            break;
        }
    }
}

// A bare top-level window of the quiz screen's size: created and shown,
// while the one shown before is hidden and destroyed.
void bareWindowSwitch(benchmark::State &state)
{
    auto makeWindow = [] {
        auto *window = new QWidget;
        window->setFixedSize(792, 573);
        window->show();
        return window;
    };
    QWidget *shown = makeWindow();
    waitForExposure();
    for (auto _ : state) {
        timeIteration(state, [&] {
            QWidget *next = makeWindow();
            shown->hide();
            shown->deleteLater();
            shown = next;
        });
    }
    delete shown;
}

// A fresh question, answered right and wrong in turn; after the last one the
// quiz is loaded afresh.
void judgedAnswer(benchmark::State &state)
{
    program->goTo(ScreenId::frmKORLimit);
    bool right = false;
    for (auto _ : state) {
        if (program->questionNumber() == quiz::QuizEngine::kEndOfQuiz - 1)
            program->goTo(ScreenId::frmKORLimit);
        right = !right;
        program->typeAnswer(right);
        const quiz::Count before = program->answered();
        timeIteration(state, [&] { program->press(Qt::Key_Return); });
        if (program->answered() != before + 1) {
            state.SkipWithError("Enter judged no answer");
            break;
        }
    }
}

// Seven labels in a bare window take new texts and are painted.
void sevenLabels(benchmark::State &state)
{
    QWidget window;
    window.setFixedSize(792, 573);
    std::vector<QLabel *> labels;
    for (int i = 0; i < 7; ++i) {
        labels.push_back(new QLabel(&window));
        labels.back()->setGeometry(24, 24 + 40 * i, 480, 32);
    }
    window.show();
    waitForExposure();
    int n = 0;
    for (auto _ : state) {
        ++n;
        timeIteration(state, [&] {
            for (QLabel *label : labels)
                label->setText(QStringLiteral("%1 out of %2 correct!").arg(n).arg(n + 1));
        });
    }
}

// Keeps the median of every benchmark's repetitions, in microseconds.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

benchmark::internal::Benchmark *configure(benchmark::internal::Benchmark *bench)
{
    return bench->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->MinTime(0.1);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    Program instance;
    program = &instance;

    for (const Switch &change : kSwitches)
        configure(benchmark::RegisterBenchmark(change.name, switchScreen, change));
    configure(benchmark::RegisterBenchmark("bare window", bareWindowSwitch));
    configure(benchmark::RegisterBenchmark("judged answer", judgedAnswer));
    configure(benchmark::RegisterBenchmark("seven labels", sevenLabels));

    MedianReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::string platform = ", " + QGuiApplication::platformName().toStdString();
    const double bare = reporter.medians.at("bare window");
    for (const Switch &change : kSwitches) {
        const double us = reporter.medians.at(change.name);
        printRow(std::string("switch ") + change.name + ", click to shown and old gone" + platform,
                 us, bare, "µs", "≤ 2 × floor, < 16.7 ms",
                 verdict(us <= 2 * bare && us / 1000 < kFrameMs));
    }
    const double answer = reporter.medians.at("judged answer");
    const double labels = reporter.medians.at("seven labels");
    printRow("judged answer, Enter to verdict, score and percentage" + platform, answer, labels,
             "µs", "≤ 2 × floor, < 1 ms", verdict(answer <= 2 * labels && answer < 1000));
    return 0;
}
