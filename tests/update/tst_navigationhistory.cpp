/*
 * Feeds sequences of navigations to a NavigationHistory and checks the two lists it keeps: the
 * entries that Back and Forward walk through, and the address list of pages the program itself
 * opened. The one thing that tells the two kinds of navigation apart is a flag:
 * markProgramNavigation() sets it and the next recordNavigation() uses it up, so the mark has to
 * come right before its record. Most sequences are rows of a table, played by run() and compared
 * in sequences(). Two further tests watch the flag itself.
 */
#include "navigationhistory.h"

#include <QTest>

// Steps of a table row:
//   "open X"  the program opens X (as the window's go-to-address does)
//   "link X"  the page itself navigates to X
//   "back", "forward"  the window's Back and Forward, ignored when unavailable
class TestNavigationHistory : public QObject
{
    Q_OBJECT

private:
    // Plays the steps in order on the caller's history. An unknown verb fails the test, but QFAIL
    // returns from this function only, so the comparisons in sequences() still run afterwards.
    static void run(NavigationHistory &history, const QStringList &steps)
    {
        for (const QString &step : steps) {
            const QString verb = step.section(QLatin1Char(' '), 0, 0);
            // Takes everything after the first space, so an address may itself contain spaces. For
            // "back" and "forward" it is empty and not used.
            const QString address = step.section(QLatin1Char(' '), 1);
            if (verb == QLatin1String("open")) {
                history.markProgramNavigation();
                history.recordNavigation(address);
            } else if (verb == QLatin1String("link")) {
                history.recordNavigation(address);
            } else if (verb == QLatin1String("back")) {
                if (history.canGoBack()) {
                    // Marked only once the step is known to be possible. A mark without a record
                    // would stay pending and put the next followed link into the address list.
                    // Going back is then recorded like a visit to a known address, which moves the
                    // current entry and adds none.
                    history.markProgramNavigation();
                    history.recordNavigation(history.backAddress());
                }
            } else if (verb == QLatin1String("forward")) {
                if (history.canGoForward()) {
                    history.markProgramNavigation();
                    history.recordNavigation(history.forwardAddress());
                }
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
    }

private slots:
    // Each row gives the steps and the full state expected after the last of them. "current" is an
    // index into "entries", -1 while there are none, and "addressList" has the latest program
    // navigation first.
    void sequences_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("canGoBack");
        QTest::addColumn<bool>("canGoForward");
        QTest::addColumn<QStringList>("addressList");

        QTest::newRow("nothing opened yet")
            << QStringList{} << QStringList{} << -1 << false << false << QStringList{};
        QTest::newRow("start page only")
            << QStringList{"open S"} << QStringList{"S"} << 0 << false << false
            << QStringList{"S"};
        QTest::newRow("followed links are appended, only program addresses are listed")
            << QStringList{"open S", "link A", "link B"} << QStringList{"S", "A", "B"} << 2
            << true << false << QStringList{"S"};
        // Back counts as a navigation by the program, so A, which came in as a link and was not
        // listed, now enters the address list ahead of S.
        QTest::newRow("back once keeps the entries and lists the revisited page first")
            << QStringList{"open S", "link A", "link B", "back"}
            << QStringList{"S", "A", "B"} << 1 << true << true << QStringList{"A", "S"};
        // The two Back steps record B and then A, which makes the address list B, A and then A, B.
        // D is appended after A, the current entry, so B and C leave the entries. B stays in the
        // address list, because dropping entries does not touch it.
        QTest::newRow("A B C, back twice, link D gives A D")
            << QStringList{"open A", "link B", "link C", "back", "back", "link D"}
            << QStringList{"A", "D"} << 1 << true << false << QStringList{"A", "B"};
        // The same steps as the row before except for the last: the entries come out equal, and
        // only the address list gains D.
        QTest::newRow("A B C, back twice, program opens D")
            << QStringList{"open A", "link B", "link C", "back", "back", "open D"}
            << QStringList{"A", "D"} << 1 << true << false << QStringList{"D", "A", "B"};
        // Back goes from D to C to B, so the list grows from A to C, A and then B, C, A. E then
        // replaces C and D, which lie ahead of B.
        QTest::newRow("new link from the middle drops every entry ahead")
            << QStringList{"open A", "link B", "link C", "link D", "back", "back", "link E"}
            << QStringList{"A", "B", "E"} << 2 << true << false << QStringList{"B", "C", "A"};
        // S is found at index 0 and becomes current, while A stays ahead of it, so Forward is
        // available although no Back step was made.
        QTest::newRow("revisit by link adds nothing and makes the entry current")
            << QStringList{"open S", "link A", "link S"} << QStringList{"S", "A"} << 0
            << false << true << QStringList{"S"};
        QTest::newRow("revisit of a page ahead keeps the pages ahead")
            << QStringList{"open A", "link B", "link C", "back", "back", "link C"}
            << QStringList{"A", "B", "C"} << 2 << true << false << QStringList{"A", "B"};
        // The entry keeps the spelling of its first visit. A comparison that minded case would add
        // a third entry here.
        QTest::newRow("revisit ignores letter case")
            << QStringList{"open http://h/Page.html", "link http://h/b.html",
                           "link HTTP://H/page.HTML"}
            << QStringList{"http://h/Page.html", "http://h/b.html"} << 0 << false << true
            << QStringList{"http://h/Page.html"};
        QTest::newRow("back then forward returns to the last page")
            << QStringList{"open S", "link A", "back", "forward"} << QStringList{"S", "A"} << 1
            << true << false << QStringList{"A", "S"};
        QTest::newRow("back on the first page does nothing")
            << QStringList{"open S", "back"} << QStringList{"S"} << 0 << false << false
            << QStringList{"S"};
        QTest::newRow("forward on the last page does nothing")
            << QStringList{"open S", "link A", "forward"} << QStringList{"S", "A"} << 1 << true
            << false << QStringList{"S"};
        // Both lists know A already but treat it differently: the entries keep their order and
        // only the index goes to 0, while the address list C, B, A becomes A, C, B.
        QTest::newRow("program reopening a listed address moves it to the top")
            << QStringList{"open A", "open B", "open C", "open A"}
            << QStringList{"A", "B", "C"} << 0 << false << true << QStringList{"A", "C", "B"};
        QTest::newRow("address list moves entries regardless of letter case")
            << QStringList{"open http://h/a", "open http://h/b", "open HTTP://H/A"}
            << QStringList{"http://h/a", "http://h/b"} << 0 << false << true
            << QStringList{"HTTP://H/A", "http://h/b"};
    }

    void sequences()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, entries);
        QFETCH(int, current);
        QFETCH(bool, canGoBack);
        QFETCH(bool, canGoForward);
        QFETCH(QStringList, addressList);

        NavigationHistory history;
        run(history, steps);

        QCOMPARE(history.entries(), entries);
        QCOMPARE(history.currentIndex(), current);
        QCOMPARE(history.canGoBack(), canGoBack);
        QCOMPARE(history.canGoForward(), canGoForward);
        QCOMPARE(history.addressList(), addressList);
        // The expected addresses are derived from the row, so the table needs no columns for them.
        // The conditions keep at() within the list: with current at -1, or no neighbour on that
        // side, an empty string is expected instead.
        QCOMPARE(history.currentAddress(), current >= 0 ? entries.at(current) : QString());
        QCOMPARE(history.backAddress(), canGoBack ? entries.at(current - 1) : QString());
        QCOMPARE(history.forwardAddress(), canGoForward ? entries.at(current + 1) : QString());
    }

    // The flag is set by the mark and gone after one record. B is therefore a plain link and stays
    // out of the address list.
    void programFlagCoversOneNavigationOnly()
    {
        NavigationHistory history;
        QVERIFY(!history.isProgramNavigationPending());

        history.markProgramNavigation();
        QVERIFY(history.isProgramNavigationPending());
        history.recordNavigation(QStringLiteral("A"));
        QVERIFY(!history.isProgramNavigationPending());

        // The next page, followed from a link, is not the program's.
        history.recordNavigation(QStringLiteral("B"));
        QCOMPARE(history.addressList(), QStringList{QStringLiteral("A")});
    }

    // A revisit adds no entry, yet it has to use up the flag as well, or the next link would count
    // as the program's. The first A is not marked, so the address list is empty until "a" arrives.
    // The entry stays "A" while the list shows "a".
    void programFlagIsClearedAlsoByARevisit()
    {
        NavigationHistory history;
        history.recordNavigation(QStringLiteral("A"));
        history.markProgramNavigation();
        history.recordNavigation(QStringLiteral("a"));
        QVERIFY(!history.isProgramNavigationPending());
        QCOMPARE(history.entries(), QStringList{QStringLiteral("A")});
        QCOMPARE(history.addressList(), QStringList{QStringLiteral("a")});
    }
};

QTEST_APPLESS_MAIN(TestNavigationHistory)
#include "tst_navigationhistory.moc"
