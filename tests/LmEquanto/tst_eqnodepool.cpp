// The node pool behind the XML and formula nodes: blocks of every size are
// distinct and keep what is written into them, freed blocks are used again
// (by a later tree in the order it is made, and by blocks of another size),
// and a node may be deleted by another thread than the one that made it,
// also after that thread has ended.
#include <QtTest>

#include "AST_TXML.h"
#include "EqNodePool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

// Blocks of size each holding its own byte pattern.
std::vector<unsigned char *> filledBlocks(int count, std::size_t size, int seed)
{
    std::vector<unsigned char *> blocks;
    for (int i = 0; i < count; ++i) {
        auto *b = static_cast<unsigned char *>(EqNodePool::allocate(size));
        std::memset(b, (i + seed) & 0xFF, size);
        blocks.push_back(b);
    }
    return blocks;
}

// The first block whose pattern changed, or -1.
int changedBlock(const std::vector<unsigned char *> &blocks, std::size_t size, int seed)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t k = 0; k < size; ++k) {
            if (blocks[i][k] != ((int(i) + seed) & 0xFF))
                return int(i);
        }
    }
    return -1;
}

void freeBlocks(const std::vector<unsigned char *> &blocks, std::size_t size)
{
    for (unsigned char *b : blocks)
        EqNodePool::deallocate(b, size);
}

} // namespace

class TestEqNodePool : public QObject
{
    Q_OBJECT

private slots:
    void blocksKeepTheirBytes_data();
    void blocksKeepTheirBytes();
    void freedBlocksServeAgain();
    void laterTreeLaidOutInOrder();
    void freedSizeServesAnotherSize();
    void nodesCrossThreads();
    void blocksOutliveTheirThread();
};

void TestEqNodePool::blocksKeepTheirBytes_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("one byte") << 1;
    QTest::newRow("one grain") << 16;
    QTest::newRow("a grain and one") << 17;
    QTest::newRow("an element") << int(sizeof(AST_TXML_Tag));
    QTest::newRow("largest pooled") << int(EqNodePool::kLargest);
    QTest::newRow("past the pool") << int(EqNodePool::kLargest) + 1;
}

void TestEqNodePool::blocksKeepTheirBytes()
{
    QFETCH(int, size);
    // Enough blocks to run through several chunks, each filled with its own
    // byte; an overlap or a short block shows as a changed byte.
    const int count = 3000;
    std::vector<unsigned char *> blocks;
    for (int i = 0; i < count; ++i) {
        auto *b = static_cast<unsigned char *>(EqNodePool::allocate(std::size_t(size)));
        QVERIFY(b);
        QCOMPARE(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), std::uintptr_t(0));
        std::memset(b, i & 0xFF, std::size_t(size));
        blocks.push_back(b);
    }
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < size; ++k) {
            if (blocks[std::size_t(i)][k] != (i & 0xFF))
                QFAIL(qPrintable(QStringLiteral("block %1 changed at byte %2").arg(i).arg(k)));
        }
    }
    for (int i = 0; i < count; ++i)
        EqNodePool::deallocate(blocks[std::size_t(i)], std::size_t(size));
}

void TestEqNodePool::freedBlocksServeAgain()
{
    // A tree deleted and built again: every node readable, the text intact.
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<AST_TXML_Compound> list(new AST_TXML_Compound);
        for (int i = 0; i < 5000; ++i)
            list->addChild(AST_TXML_Tag::withChild(QStringLiteral("mi"), nullptr,
                                                   new AST_TXML_Value(QString::number(i + round)), 0));
        QCOMPARE(list->count(), 5000);
        QCOMPARE(static_cast<AST_TXML_Tag *>(list->item(4999))->tagText, QString::number(4999 + round));
        std::unique_ptr<AST_TXML_Node> copy(list->clone());
        QCOMPARE(copy->text(), list->text());
    }
}

void TestEqNodePool::laterTreeLaidOutInOrder()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer build takes every block from the global operator new");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("the sanitizer build takes every block from the global operator new");
#endif
#endif
    // A tree freed in another order than it was made (as a deleted tree
    // frees its nodes), then a new one of the same blocks: the new one lies
    // block after block, as the first did, not scattered over the old one.
    const std::size_t size = 1000;
    const std::size_t stride = 1008;
    const int count = 640;
    std::vector<unsigned char *> first = filledBlocks(count, size, 0);
    std::shuffle(first.begin(), first.end(), std::mt19937(7));
    freeBlocks(first, size);
    std::vector<unsigned char *> second = filledBlocks(count, size, 0);
    int adjacent = 0;
    for (int i = 1; i < count; ++i)
        adjacent += second[std::size_t(i)] == second[std::size_t(i) - 1] + stride;
    QVERIFY2(adjacent >= count * 9 / 10, qPrintable(QStringLiteral("%1 of %2 blocks follow the one before")
                                                        .arg(adjacent)
                                                        .arg(count - 1)));
    QCOMPARE(changedBlock(second, size, 0), -1);
    freeBlocks(second, size);
}

void TestEqNodePool::freedSizeServesAnotherSize()
{
    // The memory of small blocks, all freed, serves larger ones, while
    // blocks of both sizes kept alive beside them keep their bytes.
    std::vector<unsigned char *> keptSmall = filledBlocks(500, 32, 3);
    std::vector<unsigned char *> small = filledBlocks(20000, 32, 1);
    freeBlocks(small, 32);
    std::vector<unsigned char *> large = filledBlocks(3000, 208, 2);
    std::vector<unsigned char *> moreSmall = filledBlocks(500, 32, 4);
    QCOMPARE(changedBlock(keptSmall, 32, 3), -1);
    QCOMPARE(changedBlock(large, 208, 2), -1);
    QCOMPARE(changedBlock(moreSmall, 32, 4), -1);
    freeBlocks(keptSmall, 32);
    freeBlocks(large, 208);
    freeBlocks(moreSmall, 32);
}

void TestEqNodePool::nodesCrossThreads()
{
    // Made by a worker, deleted here; made here, deleted by a worker that
    // has ended before the nodes made after it are read.
    AST_TXML_Compound *fromWorker = nullptr;
    std::thread maker([&fromWorker] {
        fromWorker = new AST_TXML_Compound;
        for (int i = 0; i < 2000; ++i)
            fromWorker->addChild(new AST_TXML_Value(QStringLiteral("w%1").arg(i)));
    });
    maker.join();
    QCOMPARE(fromWorker->count(), 2000);
    QCOMPARE(static_cast<AST_TXML_Value *>(fromWorker->item(1999))->value, QStringLiteral("w1999"));
    delete fromWorker;

    auto *here = new AST_TXML_Compound;
    for (int i = 0; i < 2000; ++i)
        here->addChild(new AST_TXML_Value(QStringLiteral("h%1").arg(i)));
    std::thread deleter([here] { delete here; });
    deleter.join();
    std::unique_ptr<AST_TXML_Compound> after(new AST_TXML_Compound);
    for (int i = 0; i < 2000; ++i)
        after->addChild(new AST_TXML_Value(QStringLiteral("a%1").arg(i)));
    QCOMPARE(after->text().size(), QStringLiteral("a0").size() * 10 + QStringLiteral("a10").size() * 90
                                       + QStringLiteral("a100").size() * 900 + QStringLiteral("a1000").size() * 1000);
}

void TestEqNodePool::blocksOutliveTheirThread()
{
    // Blocks made by a thread that has ended: read and freed here, while a
    // second thread, which takes the ended thread's storage over, makes and
    // keeps its own; then both sets freed here and made again.
    std::vector<unsigned char *> fromEnded;
    std::thread([&fromEnded] { fromEnded = filledBlocks(3000, 64, 5); }).join();
    std::vector<unsigned char *> fromNext;
    std::thread next([&fromNext] {
        fromNext = filledBlocks(3000, 64, 6);
        std::vector<unsigned char *> passing = filledBlocks(3000, 64, 8);
        freeBlocks(passing, 64);
    });
    freeBlocks(std::vector<unsigned char *>(fromEnded.begin(), fromEnded.begin() + 1500), 64);
    next.join();
    QCOMPARE(changedBlock(std::vector<unsigned char *>(fromEnded.begin() + 1500, fromEnded.end()), 64, 5 + 1500), -1);
    QCOMPARE(changedBlock(fromNext, 64, 6), -1);
    std::vector<unsigned char *> here = filledBlocks(3000, 64, 7);
    QCOMPARE(changedBlock(here, 64, 7), -1);
    freeBlocks(std::vector<unsigned char *>(fromEnded.begin() + 1500, fromEnded.end()), 64);
    freeBlocks(fromNext, 64);
    std::thread([] {
        std::vector<unsigned char *> again = filledBlocks(6000, 64, 9);
        if (changedBlock(again, 64, 9) != -1)
            qFatal("a block made again changed");
        freeBlocks(again, 64);
    }).join();
    QCOMPARE(changedBlock(here, 64, 7), -1);
    freeBlocks(here, 64);
}

QTEST_GUILESS_MAIN(TestEqNodePool)
#include "tst_eqnodepool.moc"
