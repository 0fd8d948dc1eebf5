#include "ShellFixture.h"
#include "TestMain.h"
#include "quiz/QuestionBank.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>

#include <algorithm>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>
#else
#include <malloc.h>
#include <unistd.h>
#endif

// Many full passes in one process: whatever a pass builds, it gives back.

using user::focusName;
using user::press;

namespace {

void expectScreen(const char *name)
{
    QVERIFY(user::waitForActiveScreen());
    QCOMPARE(user::screenName(), name);
}

// Terms, the quiz with three answers and the rest skipped, the completion
// screen, "Start Over!", then back to the terms from the fresh quiz.
void fullCycle()
{
    press(Qt::Key_Return); // I Agree
    expectScreen("frmKORLimit");
    for (const char *answer : {"40", "30", "41"}) {
        press(Qt::Key_Return); // Next Question
        user::type(QString::fromLatin1(answer));
        press(Qt::Key_Return); // Enter Answer
    }
    user::skipQuestions(quiz::kBankRows - 3);
    press(Qt::Key_Return);
    expectScreen("frmKOREnd");
    QCOMPARE(user::control<QLabel>("lblPercent")->text(), "You answered 67 percent correct!");
    press(Qt::Key_Return); // Start Over
    expectScreen("frmKORLimit");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusName(), "cmdTerms");
    press(Qt::Key_Return);
    expectScreen("frmKORIntro");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the process holds: resident memory (on Windows its working set), and
// the heap in use as malloc counts it (on Windows the blocks in use in all the
// process's heaps).
struct Memory {
    qint64 resident = 0;
    qint64 heap = 0;

    static Memory now()
    {
#ifdef Q_OS_WIN
        PROCESS_MEMORY_COUNTERS counters{};
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        return {qint64(counters.WorkingSetSize), heapInUse()};
#else
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            qFatal("cannot read /proc/self/statm");
        const QList<QByteArray> pages = statm.readAll().split(' ');
        return {pages.value(1).toLongLong() * sysconf(_SC_PAGESIZE), qint64(mallinfo2().uordblks)};
#endif
    }

#ifdef Q_OS_WIN
    static qint64 heapInUse()
    {
        std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
        heaps.resize(GetProcessHeaps(DWORD(heaps.size()), heaps.data()));
        qint64 inUse = 0;
        for (HANDLE heap : heaps) {
            HeapLock(heap);
            PROCESS_HEAP_ENTRY entry{};
            while (HeapWalk(heap, &entry)) {
                if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                    inUse += entry.cbData;
            }
            HeapUnlock(heap);
        }
        return inUse;
    }
#endif
};

double mib(qint64 bytes)
{
    return double(bytes) / (1024 * 1024);
}

// The sanitizer's allocator keeps freed memory in quarantine and counts its
// heap apart from malloc's, so memory tells nothing there; LeakSanitizer
// looks for leaks at exit instead, which a thousand cycles show as well.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeaningful = false;
#else
constexpr bool kMemoryMeaningful = true;
#endif

// On a real window system (Windows, or an X server) every window, paint and
// key goes through it, where the offscreen platform only copies memory: a
// cycle takes about 180 ms under Wine and 50 ms on Xvfb against 3 ms
// offscreen, so fewer cycles there, warm sooner, and the same limits. The
// first few hundred cycles fill the toolkit's caches (glyphs, fonts, style
// pixmaps); from then on memory must not grow from cycle to cycle.
struct Length {
    int cycles;
    int warmCycle;
};

Length soakLength()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return {1000, 300};
    return kMemoryMeaningful ? Length{10000, 1000} : Length{1000, 300};
}

// Memory is sampled at the warm cycle and at the end of each of this many
// equal spans of cycles after it.
constexpr int kSpans = 7;

// Growth in bytes a cycle: the mean over every span but the one that grew
// most. A leak grows every span alike; a one-time jump (a cache the toolkit
// fills late, an arena malloc adds) falls into one span and is left out.
double growthPerCycle(const std::vector<qint64> &samples, int span)
{
    std::vector<qint64> growths;
    for (size_t i = 1; i < samples.size(); ++i)
        growths.push_back(samples[i] - samples[i - 1]);
    std::sort(growths.begin(), growths.end());
    growths.pop_back();
    qint64 sum = 0;
    for (qint64 growth : growths)
        sum += growth;
    return double(sum) / double(qsizetype(growths.size()) * span);
}

// What may grow over the cycles after the warm one: a leak of a few bytes
// a cycle shows over the ten thousand cycles offscreen.
constexpr double kResidentGrowth = 1024 * 1024;
constexpr double kHeapGrowth = 256 * 1024;

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void growthIsPerCycle_data();
    void growthIsPerCycle();
    void fullCyclesGiveBackWhatTheyTake();
};

void SoakTest::growthIsPerCycle_data()
{
    QTest::addColumn<std::vector<qint64>>("samples");
    QTest::addColumn<double>("perCycle");
    // As the heap on Debian 13 once did, 0.28 MiB in one step: no growth.
    QTest::newRow("one jump") << std::vector<qint64>{0,      0,      0,      290000,
                                                     290000, 290000, 290000, 290000}
                              << 0.0;
    // 20 bytes a cycle, with a jump on top.
    QTest::newRow("steady leak") << std::vector<qint64>{0,      2000,   4000,   306000,
                                                        308000, 310000, 312000, 314000}
                                 << 20.0;
}

void SoakTest::growthIsPerCycle()
{
    QFETCH(std::vector<qint64>, samples);
    QFETCH(double, perCycle);
    QCOMPARE(growthPerCycle(samples, 100), perCycle);
}

void SoakTest::fullCyclesGiveBackWhatTheyTake()
{
    const auto [cycles, warmCycle] = soakLength();
    ShellFixture f;
    QElapsedTimer clock;
    clock.start();
    qsizetype widgets = -1;
    const int span = (cycles - warmCycle) / kSpans;
    Memory at10;
    std::vector<qint64> resident;
    std::vector<qint64> heap;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        fullCycle();
        if (QTest::currentTestFailed()) {
            qWarning("failed in cycle %d", cycle);
            return;
        }
        const qsizetype live = QApplication::allWidgets().size();
        if (cycle == 1)
            widgets = live;
        QVERIFY2(live == widgets,
                 qPrintable(QStringLiteral("%1 live widgets after cycle %2, %3 after the first")
                                .arg(live)
                                .arg(cycle)
                                .arg(widgets)));
        if (cycle == 10)
            at10 = Memory::now();
        if (cycle >= warmCycle && (cycle - warmCycle) % span == 0
            && resident.size() <= size_t(kSpans)) {
            const Memory now = Memory::now();
            resident.push_back(now.resident);
            heap.push_back(now.heap);
        }
    }
    const double residentGrowth = growthPerCycle(resident, span);
    const double heapGrowth = growthPerCycle(heap, span);
    qInfo("%d cycles in %lld ms, %lld live widgets after each; resident %.2f / %.2f / %.2f MiB and "
          "heap in use %.2f / %.2f / %.2f MiB at cycles 10 / %d / %d; growth a cycle after "
          "cycle %d: resident %.1f bytes, heap %.1f bytes",
          cycles, clock.elapsed(), qint64(widgets), mib(at10.resident), mib(resident.front()),
          mib(resident.back()), mib(at10.heap), mib(heap.front()), mib(heap.back()), warmCycle,
          warmCycle + kSpans * span, warmCycle, residentGrowth, heapGrowth);
    QCOMPARE(f.ends, 0);
    QCOMPARE(f.beeps, 3 * cycles);
    if (!kMemoryMeaningful)
        return;
    const double counted = kSpans * span;
    QVERIFY2(residentGrowth * counted <= kResidentGrowth,
             "resident memory grows by more than 1 MiB over the cycles, its largest step aside");
    QVERIFY2(heapGrowth * counted <= kHeapGrowth,
             "the heap in use grows by more than 256 KiB over the cycles, its largest step aside");
}

KOR_TEST_MAIN(SoakTest)
#include "test_soak.moc"
