/*
 * Runs the same edits on a KeyList and on a std::vector of 64-bit keys and compares the two after
 * each step. The vector is the reference, so every edit has to be made to both in the same way, or
 * the comparison fails for no fault of the list. The data rows vary length, key distance and edit
 * position around 65536 rows, where a new chunk begins. Further tests cover extreme keys, a change
 * from small to large keys, and prefixes.
 */
#include "data/KeyList.h"

#include <QtTest>
#include <vector>

// The compact key list must behave exactly like a plain vector of keys,
// across chunk boundaries, whatever the keys and their distances.
class KeyListTest : public QObject {
    Q_OBJECT

    static void compare(const KeyList &keys, const std::vector<qint64> &expected)
    {
        // The sizes come first so that the loop never reads past the end of `keys`. A failure
        // returns from this helper only; the calling test is marked as failed but runs on.
        QCOMPARE(keys.size(), qsizetype(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            if (keys[qsizetype(i)] != expected[i])
                QFAIL(qPrintable(QString("row %1: %2, expected %3").arg(i).arg(keys[qsizetype(i)]).arg(expected[i])));
        }
    }

private slots:
    void editsMatchAPlainVector_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<int>("at");
        QTest::newRow("small list") << 5 << qint64(100) << qint64(1) << 2;
        // Rows count from 0, so row 65536 is the first of the second chunk and row 65535 the last
        // of the first.
        QTest::newRow("edit at a chunk boundary") << 70000 << qint64(1) << qint64(1) << 65536;
        QTest::newRow("edit just before a chunk boundary") << 70000 << qint64(1) << qint64(1) << 65535;
        QTest::newRow("first row of two chunks") << 140000 << qint64(7) << qint64(1) << 0;
        QTest::newRow("exactly one chunk") << 65536 << qint64(1) << qint64(1) << 100;
        QTest::newRow("newest first") << 140000 << qint64(1000000) << qint64(-1) << 70000;
        // The last key is -3 + 69999 * 123457 = 8641866540, so even the keys within one chunk lie
        // further apart than four bytes can express.
        QTest::newRow("keys far apart") << 70000 << qint64(-3) << qint64(123457) << 65000;
        QTest::newRow("keys beyond four bytes") << 70000 << qint64(5000000000) << qint64(1) << 65536;
        QTest::newRow("negative keys of unsaved rows") << 10 << qint64(-20) << qint64(1) << 9;
    }

    // Insert a key smaller than all (an unsaved row), remove, set a key
    // larger than all, remove the last row: every edit also moves keys
    // from one chunk into the next.
    void editsMatchAPlainVector()
    {
        QFETCH(int, rows);
        QFETCH(qint64, first);
        QFETCH(qint64, step);
        QFETCH(int, at);
        KeyList keys;
        std::vector<qint64> expected;
        for (int i = 0; i < rows; ++i) {
            keys.append(first + i * step);
            expected.push_back(first + i * step);
        }
        compare(keys, expected);

        // With the small list, 100 to 104 and `at` 2, this gives 100, 101, -1, 102, 103, 104. The
        // removal then takes out 102, the set turns -1 into 2^40, and the last removal drops 104.
        keys.insert(at, -1);
        expected.insert(expected.begin() + at, -1);
        compare(keys, expected);
        QCOMPARE(keys.indexOf(-1), qsizetype(at));

        keys.removeAt(at + 1);
        expected.erase(expected.begin() + at + 1);
        compare(keys, expected);

        keys.set(at, qint64(1) << 40);
        expected[size_t(at)] = qint64(1) << 40;
        compare(keys, expected);

        const qint64 last = expected.back();
        keys.removeAt(keys.size() - 1);
        expected.pop_back();
        compare(keys, expected);
        // Holds only because the keys of a data row are all different; a second copy of `last`
        // would still be found.
        QCOMPARE(keys.indexOf(last), qsizetype(-1));

        // Remove a whole chunk's worth from the end and grow again.
        while (keys.size() > at) {
            // Taken off one by one down to `at` rows. With `at` 0 the list becomes quite empty, so
            // the appends below also start from nothing.
            keys.removeAt(keys.size() - 1);
            expected.pop_back();
        }
        for (int i = 0; i < 70000; ++i) {
            keys.append(7 * i);
            expected.push_back(7 * i);
        }
        compare(keys, expected);
    }

    void everySixtyFourBitKeyInOneChunk()
    {
        KeyList keys;
        std::vector<qint64> expected;
        for (int i = 0; i < 65536 + 3; ++i) {
            // Neighbours lie at opposite ends of the range: INT64_MIN, then INT64_MAX - 1, then 2.
            // Their distance does not fit into a signed 64-bit number, so a list that stored plain
            // differences would have to cope with that.
            const qint64 k = i % 3 == 0 ? INT64_MIN + i : i % 3 == 1 ? INT64_MAX - i : i;
            keys.append(k);
            expected.push_back(k);
        }
        compare(keys, expected);
        // Row 5 held the key 5. The new value equals the key in row 0, so the list must also take
        // a key twice.
        keys.set(5, INT64_MIN);
        expected[5] = INT64_MIN;
        compare(keys, expected);
    }

    void aKeyBeyondFourBytesKeepsTheOthers()
    {
        KeyList keys;
        std::vector<qint64> expected;
        // The first three keys fit into four bytes, the next two miss by one at either end, and 9
        // fits again. Keys stored before the first large one must still read the same.
        for (qint64 k : {qint64(3), qint64(-2), qint64(INT32_MAX), qint64(INT32_MAX) + 1, qint64(INT32_MIN) - 1, qint64(9)}) {
            keys.append(k);
            expected.push_back(k);
        }
        compare(keys, expected);
        keys.clear();
        QVERIFY(keys.isEmpty());
        keys.append(1);
        // The same widening once more, this time through a changed key instead of an appended one,
        // and in a list that was cleared before.
        keys.set(0, qint64(1) << 40);
        compare(keys, {qint64(1) << 40});
    }

    void prefixes()
    {
        KeyList longer, prefix, other;
        for (int i = 0; i < 5; ++i)
            longer.append(i);
        for (int i = 0; i < 3; ++i)
            prefix.append(i);
        // Shorter than `longer` and with the same first key, but differing at the second, 2
        // against 1, so neither length nor first key alone can decide.
        other.append(0);
        other.append(2);
        QVERIFY(longer.startsWith(prefix));
        QVERIFY(longer.startsWith(KeyList()));
        QVERIFY(!longer.startsWith(other));
        QVERIFY(!prefix.startsWith(longer));
    }
};

QTEST_APPLESS_MAIN(KeyListTest)
#include "tst_keylist.moc"
