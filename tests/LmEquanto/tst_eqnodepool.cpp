// The node pool behind the XML and formula nodes: blocks of every size are
// distinct and keep what is written into them, freed blocks are used again,
// and a node may be deleted by another thread than the one that made it.
#include <QtTest>

#include "AST_TXML.h"
#include "EqNodePool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

class TestEqNodePool : public QObject
{
    Q_OBJECT

private slots:
    void blocksKeepTheirBytes_data();
    void blocksKeepTheirBytes();
    void freedBlocksServeAgain();
    void nodesCrossThreads();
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

QTEST_GUILESS_MAIN(TestEqNodePool)
#include "tst_eqnodepool.moc"
