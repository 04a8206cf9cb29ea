#include "app/StartHeap.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

// The heap the start-up needs is grown once at the start, whatever blocks
// the code before main() left free, and given back after it.
class StartHeapTest : public QObject {
    Q_OBJECT

private slots:
    void growsOnceAndGivesBackAfterwards()
    {
#ifndef __GLIBC__
        QSKIP("the heap is reserved with glibc only");
#endif
        // Free blocks like those left before main(): a request that fits one
        // of them would not make the heap grow.
        QList<void *> blocks;
        for (int i = 0; i < 64; ++i)
            blocks << std::malloc(96 * 1024);
        for (int i = 0; i < blocks.size(); i += 2)
            std::free(blocks[i]);

        auto *before = static_cast<char *>(sbrk(0));
        StartHeap::reserve(8 << 20, 1 << 20);
        auto *grown = static_cast<char *>(sbrk(0));
        QVERIFY2(grown - before >= (8 << 20), qPrintable(QString::number(grown - before)));

        // What the start-up then asks for comes from that heap and works as any.
        QList<char *> used;
        for (int i = 0; i < 40; ++i) {
            auto *p = static_cast<char *>(std::malloc(100 * 1024));
            std::memset(p, i, 100 * 1024);
            used << p;
        }
        for (int i = 0; i < used.size(); ++i)
            QCOMPARE(used[i][100 * 1024 - 1], char(i));
        for (char *p : used)
            std::free(p);

        StartHeap::release();
        QVERIFY2(static_cast<char *>(sbrk(0)) < grown, "the unused heap goes back after the start");
        for (int i = 1; i < blocks.size(); i += 2)
            std::free(blocks[i]);
    }
};

QTEST_MAIN(StartHeapTest)
#include "tst_startheap.moc"
