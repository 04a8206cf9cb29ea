/*
 * Checks which texts Shaping::needed picks out, then that a grid acts on the answer cell by cell.
 * The second test runs three names from an in-memory SQLite table through a RecordSet and a
 * RecordGrid, and asks the GridColumnLook for the font of a cell. Chinese and Latin names must get
 * a font that prefers no shaping, while the Arabic name must still be drawn with its letters
 * joined.
 */
#include "Joining.h"
#include "data/RecordSet.h"
#include "widgets/GridColumnLook.h"
#include "widgets/RecordGrid.h"
#include "widgets/Shaping.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// Text is drawn without OpenType shaping only where it reads the same.
class ShapingTest : public QObject {
    Q_OBJECT

private slots:
    void needed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("needed");
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("Chinese name") << QStringLiteral("欧阳修") << false;
        QTest::newRow("company with Latin and digits") << QStringLiteral("天和(北京)有限公司 Tianhe Ltd. 2008") << false;
        QTest::newRow("phone number") << QStringLiteral("+86 (010) 6523-8800") << false;
        QTest::newRow("Japanese kana") << QStringLiteral("やまだ タロウ") << false;
        QTest::newRow("Greek and Cyrillic") << QStringLiteral("Αθήνα Москва") << false;
        // Each of these characters takes two UTF-16 units in a QString, so surrogate pairs must
        // not be mistaken for a script that needs shaping.
        QTest::newRow("Han beyond the first plane") << QStringLiteral("𠀀𪚥") << false;
        QTest::newRow("Uyghur name in Arabic letters") << QStringLiteral("ئەخمەت") << true;
        QTest::newRow("Hindi") << QStringLiteral("नमस्ते") << true;
        QTest::newRow("Thai") << QStringLiteral("สวัสดี") << true;
        QTest::newRow("Latin with a combining accent") << QStringLiteral("Jose\u0301") << true;
        // One word that needs shaping decides for the whole text, whatever stands before it.
        QTest::newRow("Chinese then Arabic") << QStringLiteral("王 سلام") << true;
    }

    void needed()
    {
        QFETCH(QString, text);
        QFETCH(bool, needed);
        QCOMPARE(Shaping::needed(text), needed);
    }

    void gridCellsOfEveryScriptReadRight()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shaping"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create table t (id integer primary key, name text)")));
        QVERIFY(q.exec(QStringLiteral("insert into t (id, name) values (1, '张三'), (2, 'سلام'), (3, 'Smith')")));
        RecordSet records(QStringLiteral("t_all"), QStringLiteral("shaping"), QStringLiteral("t"), QStringLiteral("id"),
                          QStringLiteral("select * from t order by id"));
        QVERIFY(records.rerun());
        RecordGrid grid;
        GridColumn name;
        name.column = QStringLiteral("name");
        // Bold shows that the choice about shaping is added to the column's own look and does not
        // replace it.
        name.bold = true;
        GridColumnLook *look = GridColumnLook::apply(&grid, &records, {name});

        const int column = records.column(QStringLiteral("name"));
        // Asks the look directly for the style option, so the grid need not be shown or painted.
        auto cellFont = [&](int row) {
            QStyleOptionViewItem option;
            option.initFrom(&grid);
            look->initStyleOption(&option, grid.model()->index(row, column));
            return option.font;
        };
        // Rows count from 0 in id order: 0 is 张三, 1 is سلام and 2 is Smith. The strategy is a set
        // of flags, so one bit is tested.
        QVERIFY(cellFont(0).styleStrategy() & QFont::PreferNoShaping);
        QVERIFY(cellFont(2).styleStrategy() & QFont::PreferNoShaping);
        QVERIFY(cellFont(0).bold());

        const QFont arabic = cellFont(1);
        QVERIFY(arabic.bold());
        bool drawable = false;
        const bool joined = drawnJoined(QStringLiteral("سلام"), arabic, &drawable);
        // Looked at before the result in joined, so a machine without Arabic letters skips the
        // test instead of failing it.
        if (!drawable)
            QSKIP("no font here has Arabic letters");
        QVERIFY2(joined, "an Arabic name in a grid is drawn letter by letter");
    }
};

QTEST_MAIN(ShapingTest)
#include "tst_shaping.moc"
