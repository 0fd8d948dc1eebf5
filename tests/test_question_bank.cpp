/*
 * Holds a second copy of 35 question rows and compares it with what quiz::bankRow returns. Qt Test
 * calls the _data slot once to fill a table, then runs rowStandsAsWritten once per table row, so
 * one changed text fails under its own row number and the other rows are still checked. Position
 * in the list is the row number, so inserting or moving an entry shifts the numbers of all entries
 * after it.
 */
#include "quiz/QuestionBank.h"

#include <QTest>

// The bank is what pilots learn from: every text, typed here once more as the
// manual has it, so that an accidental edit of any of them fails with the row
// that changed.
class QuestionBankTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the two slots by name: the _data suffix makes this the table for
    // rowStandsAsWritten. Renaming one without the other breaks the link.
    void rowStandsAsWritten_data();
    void rowStandsAsWritten();
};

void QuestionBankTest::rowStandsAsWritten_data()
{
    // The column names are the keys that QFETCH looks up later, and the types must match there as
    // well.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("reference");

    // The pointers refer to string literals, which live as long as the program, so nothing is
    // copied until the table is filled.
    struct Row {
        const char16_t *question;
        const char16_t *answer;
        const char16_t *reference;
    };
    // clang-format off
    const Row rows[] = {
        {u"The minimum oil temp is - ___ C for engine start.", u"40", u"Vol 1 - 01-79-10"},
        {u"The minimum oil temp for take-off power is - ___ C.", u"30", u"Vol 1 - 01-79-10"},
        {u"The Minimum engine fuel temp is - ___ C.", u"40", u"Vol 1 - 01-73-10"},
        {u"The maximum engine fuel temp unrestricted is + ___ C.", u"90", u"Vol 1 - 01-73-10"},
        {u"The maximum engine fuel temp for 15 minutes is + ___ C.", u"120", u"Vol 1 - 01-73-10"},
        {u"The maximum fuel temp is + ___ C.", u"54", u"Vol 1 - 01-73-10"},
        {u"The maximum TGT for engines starts on the ground is + ___ C", u"700", u"Vol 1 - 01-71-10"},
        {u"The maximum TGT for engines starts in the air is + ___ C", u"780", u"Vol 1 - 01-71-10"},
        {u"The maximum continuous HP is _ _ . _", u"97.5", u"Vol 1 - 01-71-10"},
        {u"The maximum continuous LP is __._", u"95.5", u"Vol 1 - 01-71-10"},
        {u"The maximum continuous TGT is ___", u"715", u"Vol 1 - 01-71-10"},
        {u"The maximum take-off LP is _ _ . _", u"95.5", u"Vol 1 - 01-71-10"},
        {u"The maximum take-off HP is _ _ . _", u"99.7", u"Vol 1 - 01-71-10"},
        {u"The maximum overspeed HP is _ _ _ . _", u"102.6", u"Vol 1 - 01-71-10"},
        {u"On landing be in idle reverse by ___ kts", u"70", u"Vol 1 - 01-71-10"},
        {u"The maximum airport elevation is ___ Ft.", u"15000", u"Vol 1 - 01-02-20"},
        {u"The maximum operating altitude is ___ Ft.", u"45000", u"Vol 1 - 01-03-30"},
        {u"With the yaw damper inop above 18,000 ft airspeed should be above ___ kts.", u"220", u"Vol 1 - 01-03-30"},
        {u"Vmca speed is ___ KCAS", u"104", u"Vol 1 - 01-03-60"},
        {u"Vmcl speed is ___ KCAS", u"111", u"Vol 1 - 01-03-60"},
        {u"Va speed is ___ KCAS", u"206", u"Vol 1 - 01-03-60"},
        {u"Turbulence penetration speed is  ___ KCAS or .75M", u"270", u"Vol 1 - 01-03-40"},
        {u"Maximum cabin differential is _._ ", u"9.8", u"Vol 1 - 01-21-10"},
        {u"Maximum cabin differential for taxi,takeoff and landing is  _ . _ PSID", u"0.3", u"Vol 1 - 01-21-10"},
        {u"Maximum zero fuel weight is _ _ , _ _ _ Lbs", u"49000", u"Vol 1 - 01-03-80"},
        {u"Maximum ramp weight is _ _ , _ _ _ Lbs", u"75000", u"Vol 1 - 01-03-80"},
        {u"Maximum takeoff weight is _ _ , _ _ _ Lbs", u"74600", u"Vol 1 - 01-03-80"},
        {u"Maximum landing weight is _ _ , _ _ _ Lbs", u"66000", u"Vol 1 - 01-03-80"},
        {u"Maximum flap 10 speed is ___ KCAS", u"250", u"Vol 1 - 01-03-60"},
        {u"Maximum flap 20 speed is ___ KCAS", u"220", u"Vol 1 - 01-03-60"},
        {u"Maximum flap 39 speed is ___ KCAS", u"180", u"Vol 1 - 01-03-60"},
        {u"Maximum operating altitude for the APU is ___ Ft.", u"35000", u"Vol 1 - 01-49-20"},
        {u"Max altitude for starting the APU is ___ ft.", u"25000", u"Vol 1 - 01-49-20"},
        {u"The maximum TGT for APU starts is ___ C up to 60%.", u"988", u"Vol 1 - 01-49-10"},
        {u"The maximum TGT for running the APU  is ___ C.", u"732", u"Vol 1 - 01-49-10"},
    };
    // clang-format on
    int row = 0;
    for (const Row &r : rows) {
        // Counted up before use because bank rows are numbered from 1: the first entry becomes
        // "row 1" and the last "row 35".
        ++row;
        // Values go in the order of the columns above. The literals are converted first, since a
        // raw char16_t pointer would not have the type of a QString column.
        QTest::addRow("row %d", row)
            << row << QString::fromUtf16(r.question) << QString::fromUtf16(r.answer)
            << QString::fromUtf16(r.reference);
    }
}

void QuestionBankTest::rowStandsAsWritten()
{
    QFETCH(int, row);
    const quiz::BankRow &stored = quiz::bankRow(row);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, reference);
    // Both sides are made QString so that a failure prints the two texts. The first difference
    // ends this row's run, so a wrong question hides a wrong answer or reference in the same row
    // until it is put right.
    QCOMPARE(QStringView(stored.question).toString(), question);
    QCOMPARE(QStringView(stored.answer).toString(), answer);
    QCOMPARE(QStringView(stored.reference).toString(), reference);
}

// Comparing plain data needs no application object and no display.
QTEST_APPLESS_MAIN(QuestionBankTest)

#include "test_question_bank.moc"
