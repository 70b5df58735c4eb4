// The library's XML tree: building, queries, editing and the writer.
#include <QtTest>

#include "AST_TXML.h"

namespace {

// Returns a bare pointer: the caller has to put the tag into a list or a scoped pointer, since
// nothing else frees it.
AST_TXML_Tag *textTag(const QString &name, const QString &text)
{
    return AST_TXML_Tag::withChild(name, nullptr, new AST_TXML_Value(text), 0);
}

// Null entries are passed on as they are and take up a slot, which the clone test uses to get a
// list with a hole in it.
AST_TXML_Compound *listOf(std::initializer_list<AST_TXML_Node *> nodes)
{
    auto *l = new AST_TXML_Compound;
    for (AST_TXML_Node *n : nodes)
        l->addChild(n);
    return l;
}

// Callback for apply(). The mark in front of each entry (@ for an attribute, ' for text, [] for a
// list) lets one string list show both the order of the visit and the kind of node.
void recordNode(AST_TXML_Node *node, void *data)
{
    auto *out = static_cast<QStringList *>(data);
    // static_cast checks nothing at run time, so the kind has to be tested before each cast; a
    // wrong pairing would read another class's fields.
    switch (node->kind) {
    case AST_TXML_Node::KindTag: *out << static_cast<AST_TXML_Tag *>(node)->localName; break;
    case AST_TXML_Node::KindAttribute: *out << QLatin1Char('@') + static_cast<AST_TXML_Attribute *>(node)->name; break;
    case AST_TXML_Node::KindValue: *out << QLatin1Char('\'') + static_cast<AST_TXML_Value *>(node)->value; break;
    case AST_TXML_Node::KindCompound: *out << QStringLiteral("[]"); break;
    default: *out << QStringLiteral("?"); break;
    }
}

// Callback for visitTags(). Writes "child<parent"; the parent is null for a tag at the top, which
// is recorded as "-".
void recordTag(AST_TXML_Tag *tag, void *data, AST_TXML_Tag *parent)
{
    static_cast<QStringList *>(data)->append(tag->localName + QLatin1Char('<')
                                             + (parent ? parent->localName : QStringLiteral("-")));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is no test of its own: it fills the table for the slot of the same name, which then runs once
// per row.
class TestEqXmlTree : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void collapseWhiteSpace_data();
    void collapseWhiteSpace();
    void textAndGetText();
    void clone();
    void queries();
    void collectTagsDepth();
    void applyAndVisitOrder();
    void attributeMapAndValues();
    void toIntegerAndReal_data();
    void toIntegerAndReal();
    void editing();
    void wrapTextChildren();
    void moveItems();
    void writer_data();
    void writer();
    void writerEscaping();
    void setDepth();
};

// Pins the numbers behind kind: 0 bare node, 1 attribute, 2 value, 3 tag, 4 list. Other tests
// choose their casts by these, so renumbering shows up here first.
void TestEqXmlTree::construction()
{
    AST_TXML_Node bare;
    QCOMPARE(bare.kind, 0);
    QCOMPARE(bare.line, -1);
    QCOMPARE(bare.column, -1);
    QCOMPARE(bare.depth, -1);
    QCOMPARE(bare.startPosition, -1);
    QCOMPARE(bare.endPosition, -1);

    // The constructor splits the qualified name at the colon, so "m:mi" becomes prefix "m" and
    // local name "mi".
    QScopedPointer<AST_TXML_Tag> t(new AST_TXML_Tag(QStringLiteral("m:mi"), nullptr, nullptr, 4));
    QCOMPARE(t->kind, 3);
    QCOMPARE(t->prefix, QStringLiteral("m"));
    QCOMPARE(t->localName, QStringLiteral("mi"));
    QCOMPARE(t->qualifiedName(), QStringLiteral("m:mi"));
    QCOMPARE(t->color(), QColor(0, 0, 0, 255));
    t->setQualifiedName(QStringLiteral("mo")); // prefix stays
    QCOMPARE(t->qualifiedName(), QStringLiteral("m:mo"));
    // The split is at the first colon; the rest, "b:c", stays whole in the local name.
    t->setQualifiedName(QStringLiteral("a:b:c"));
    QCOMPARE(t->prefix, QStringLiteral("a"));
    QCOMPARE(t->localName, QStringLiteral("b:c"));

    // A null child leaves the tag without a list unless the last argument is true. The difference
    // matters later, because the writer prints a tag without a list differently from one whose
    // list is empty.
    QScopedPointer<AST_TXML_Tag> none(AST_TXML_Tag::withChild(QStringLiteral("a"), nullptr, nullptr, 0));
    QVERIFY(!none->children);
    QScopedPointer<AST_TXML_Tag> always(AST_TXML_Tag::withChild(QStringLiteral("a"), nullptr, nullptr, 0, true));
    QVERIFY(always->children);
    QCOMPARE(always->children->count(), 0);

    // valueKind follows the constructor used: text gives 3, and the tests further down show 1 for
    // an integer and 2 for a real.
    AST_TXML_Attribute a(QStringLiteral("x"), QStringLiteral("v"));
    QCOMPARE(a.kind, 1);
    QCOMPARE(a.valueKind, 3);
    AST_TXML_Value v(QStringLiteral("t"));
    QCOMPARE(v.kind, 2);
    AST_TXML_Compound c;
    QCOMPARE(c.kind, 4);
    // addChild() returns the index of the new entry. The null takes index 1, so "b" lands at 2 and
    // the valid range is 0 to 2.
    QCOMPARE(c.addChild(new AST_TXML_Value(QStringLiteral("a"))), 0);
    QCOMPARE(c.addChild(nullptr), 1);
    QCOMPARE(c.addChild(new AST_TXML_Value(QStringLiteral("b"))), 2);
    // Indexes just outside both ends give null instead of reading past the list.
    QVERIFY(!c.item(-1));
    QVERIFY(!c.item(3));
    QCOMPARE(c.text(), QStringLiteral("ab")); // null entries skipped
}

void TestEqXmlTree::collapseWhiteSpace_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("mixed") << QStringLiteral("  a \t\n b  ") << QStringLiteral("a b");
    // A null and an empty QString compare equal, so this row accepts either as the result.
    QTest::newRow("blanks only") << QStringLiteral(" \t\r\n ") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("inner runs") << QStringLiteral("x  y\n\nz") << QStringLiteral("x y z");
    QTest::newRow("nbsp is space") << QStringLiteral("a\u00a0\u00a0b") << QStringLiteral("a b");
    // Texts that look collapsed at a glance but are not, and ones that are.
    QTest::newRow("one tab inside") << QStringLiteral("a\tb") << QStringLiteral("a b");
    // There is no run to shorten here, yet the character must still become a plain blank. Looking
    // for double blanks alone would miss this row and the tab above.
    QTest::newRow("one nbsp inside") << QStringLiteral("a\u00a0b") << QStringLiteral("a b");
    QTest::newRow("blank at the end") << QStringLiteral("a b ") << QStringLiteral("a b");
    QTest::newRow("line break at the start") << QStringLiteral("\nx") << QStringLiteral("x");
    QTest::newRow("collapsed already") << QStringLiteral("a b c") << QStringLiteral("a b c");
    QTest::newRow("one character") << QStringLiteral("x") << QStringLiteral("x");
}

void TestEqXmlTree::collapseWhiteSpace()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(::collapseWhiteSpace(in), out);
    // update() on a value node must give the same result as the free function, written back into
    // the node.
    AST_TXML_Value v(in);
    v.update();
    QCOMPARE(v.value, out);
}

void TestEqXmlTree::textAndGetText()
{
    // <a>x<b>y</b>z</a>
    QScopedPointer<AST_TXML_Tag> a(new AST_TXML_Tag(
        QStringLiteral("a"), nullptr,
        listOf({new AST_TXML_Value(QStringLiteral("x")), textTag(QStringLiteral("b"), QStringLiteral("y")),
                new AST_TXML_Value(QStringLiteral("z"))}),
        0));
    // tagText joins the direct text children and leaves out nested elements, giving "xz"; text()
    // descends into <b> as well and gives "xyz".
    QCOMPARE(a->tagText, QStringLiteral("xz"));
    QCOMPARE(a->hasElementChildren, 1);
    QCOMPARE(a->text(), QStringLiteral("xyz"));
    // Index 1 is <b>, the sole element child, so the flag must drop to 0. Its "y" was never part
    // of tagText, which therefore stays "xz".
    a->deleteChildAt(1);
    QCOMPARE(a->hasElementChildren, 0);
    QCOMPARE(a->tagText, QStringLiteral("xz"));
    QCOMPARE(a->getText(), QStringLiteral("xz"));

    // update() collapses text and recomputes the text field.
    a->children->addChild(new AST_TXML_Value(QStringLiteral("  q  r ")));
    // The new value went straight into the list, past the tag, so the tag's own fields need this
    // call. "  q  r " collapses to "q r" and is joined after "x" and "z" with no blank between.
    a->update();
    QCOMPARE(a->tagText, QStringLiteral("xzq r"));
}

void TestEqXmlTree::clone()
{
    auto *attrs = listOf({new AST_TXML_Attribute(QStringLiteral("n"), 5)});
    QScopedPointer<AST_TXML_Tag> a(new AST_TXML_Tag(
        QStringLiteral("p:a"), attrs, listOf({textTag(QStringLiteral("mi"), QStringLiteral("x")), nullptr}), 4));
    // Each number is different, so a copy that swapped two of these fields would fail below.
    a->line = 3;
    a->column = 7;
    a->startPosition = 10;
    a->endPosition = 20;
    a->depth = 2;
    a->setColor(QColor(Qt::red));
    QScopedPointer<AST_TXML_Tag> c(static_cast<AST_TXML_Tag *>(a->clone()));
    QCOMPARE(c->kind, 3);
    QCOMPARE(c->line, 3);
    QCOMPARE(c->column, 7);
    QCOMPARE(c->startPosition, 10);
    QCOMPARE(c->endPosition, 20);
    QCOMPARE(c->depth, 2);
    QCOMPARE(c->qualifiedName(), QStringLiteral("p:a"));
    QCOMPARE(c->flags, quint32(4));
    QCOMPARE(c->color(), QColor(0, 0, 0, 255)); // the copy is black
    QCOMPARE(c->children->count(), 1);          // null entry dropped
    // Different addresses show that the children were copied, not shared; otherwise both trees
    // would delete the same node.
    QVERIFY(c->children->item(0) != a->children->item(0));
    QCOMPARE(c->getAttribute(QStringLiteral("n"))->intValue, 5);
    QVERIFY(c->getAttribute(QStringLiteral("n")) != a->getAttribute(QStringLiteral("n")));
    QCOMPARE(c->text(), QStringLiteral("x"));
    a.reset(); // the copy owns its own nodes
    QCOMPARE(c->text(), QStringLiteral("x"));
}

void TestEqXmlTree::queries()
{
    // <r><a id=1><b/></a><b id=2/><c/></r>
    auto *b1 = new AST_TXML_Tag(QStringLiteral("b"), nullptr, nullptr, 4);
    // The raw pointers are kept to compare identity later. The nodes belong to the tree once they
    // are in its lists and must not be deleted here.
    auto *a = new AST_TXML_Tag(QStringLiteral("a"), listOf({new AST_TXML_Attribute(QStringLiteral("id"), 1)}),
                               listOf({b1}), 0);
    auto *b2 = new AST_TXML_Tag(QStringLiteral("b"), listOf({new AST_TXML_Attribute(QStringLiteral("id"), 2)}),
                                nullptr, 4);
    QScopedPointer<AST_TXML_Compound> doc(listOf({new AST_TXML_Tag(
        QStringLiteral("r"), nullptr, listOf({a, b2, new AST_TXML_Tag(QStringLiteral("c"), nullptr, nullptr, 4)}), 0)}));
    // Two elements are named "b". The search enters <a> before it moves on to <a>'s sibling, so it
    // meets b1 first.
    QCOMPARE(doc->findTag(QStringLiteral("b")), b1); // pre-order
    QVERIFY(!doc->findTag(QStringLiteral("B")));
    QVERIFY(!doc->findTag(QStringLiteral("id"))); // attributes are not elements
    auto *r = static_cast<AST_TXML_Tag *>(doc->item(0));
    // This search stays on the list's own entries, so b1, one level down inside <a>, is passed
    // over and b2 is found.
    QCOMPARE(r->children->findChildTag(QStringLiteral("b")), b2);
    QVERIFY(!r->children->findChildTag(QStringLiteral("x")));
    QVector<AST_TXML_Tag *> kids;
    r->getChildTags(kids);
    QCOMPARE(kids.size(), 3);
    QCOMPARE(a->getAttribute(QStringLiteral("id"))->intValue, 1);
    QVERIFY(!a->getAttribute(QStringLiteral("ID")));
    // b1 was built with no attribute list at all; the lookup must return null in that case too.
    QVERIFY(!b1->getAttribute(QStringLiteral("id")));
}

// The third argument limits how far below the starting tag the search goes, counting the tag
// itself as level 0; -1 sets no limit.
void TestEqXmlTree::collectTagsDepth()
{
    // <m><m><m/></m><x><m/></x></m>
    auto *deep1 = new AST_TXML_Tag(QStringLiteral("m"), nullptr, nullptr, 4);
    auto *child = new AST_TXML_Tag(QStringLiteral("m"), nullptr, listOf({deep1}), 0);
    auto *deep2 = new AST_TXML_Tag(QStringLiteral("m"), nullptr, nullptr, 4);
    auto *x = new AST_TXML_Tag(QStringLiteral("x"), nullptr, listOf({deep2}), 0);
    QScopedPointer<AST_TXML_Tag> root(new AST_TXML_Tag(QStringLiteral("m"), nullptr, listOf({child, x}), 0));

    QVector<AST_TXML_Tag *> out;
    // The root is at level 0 and child at level 1. deep1 and deep2 are both at level 2, so a limit
    // of 1 leaves them out.
    root->collectTags(QStringLiteral("m"), out, 1);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE(out, (QVector<AST_TXML_Tag *>{root.data(), child}));
    out.clear();
    // deep2 sits under <x>, which does not match: a tag of another name is still searched through.
    // The order is that of the document.
    root->collectTags(QStringLiteral("m"), out, -1);
    QCOMPARE(out, (QVector<AST_TXML_Tag *>{root.data(), child, deep1, deep2}));
    out.clear();
    root->collectTags(QStringLiteral("m"), out, 0);
    QCOMPARE(out, (QVector<AST_TXML_Tag *>{root.data()}));
    out.clear();
    // Started from a list, the entries themselves use up the first level: child is found with
    // limit 1, while deep1 just below it is not.
    root->children->collectTags(QStringLiteral("m"), out, 1);
    QCOMPARE(out, (QVector<AST_TXML_Tag *>{child}));
}

void TestEqXmlTree::applyAndVisitOrder()
{
    // <a k=v>t<b/></a>
    QScopedPointer<AST_TXML_Compound> doc(listOf({new AST_TXML_Tag(
        QStringLiteral("a"), listOf({new AST_TXML_Attribute(QStringLiteral("k"), QStringLiteral("v"))}),
        listOf({new AST_TXML_Value(QStringLiteral("t")), new AST_TXML_Tag(QStringLiteral("b"), nullptr, nullptr, 4)}),
        0)}));
    QStringList pre, post;
    // With 0 a node is reported before what it holds. Lists count as nodes, so "[]" appears three
    // times: the document, the attributes of <a> and its children. <b> has neither list and adds
    // none.
    doc->apply(&pre, recordNode, 0);
    QCOMPARE(pre, (QStringList{"[]", "a", "[]", "@k", "[]", "'t", "b"}));
    // With 1 a node comes after its contents, but attributes still go before children: "@k" is
    // first and the document's "[]" last.
    doc->apply(&post, recordNode, 1);
    QCOMPARE(post, (QStringList{"@k", "[]", "'t", "b", "[]", "a", "[]"}));

    QStringList tags;
    // The callback gets the enclosing tag, not the list between them. The null passed here is what
    // the top tag receives as its parent.
    doc->visitTags(nullptr, &tags, recordTag, 0);
    QCOMPARE(tags, (QStringList{"a<-", "b<a"}));
    tags.clear();
    doc->visitTags(nullptr, &tags, recordTag, 1);
    QCOMPARE(tags, (QStringList{"b<a", "a<-"}));
}

void TestEqXmlTree::attributeMapAndValues()
{
    QScopedPointer<AST_TXML_Compound> attrs(listOf({new AST_TXML_Attribute(QStringLiteral("a"), QStringLiteral("1")),
                                                    new AST_TXML_Attribute(QStringLiteral("b"), 7),
                                                    new AST_TXML_Attribute(QStringLiteral("a"), QStringLiteral("2")),
                                                    new AST_TXML_Attribute(QStringLiteral("c"), 2.5)}));
    // The old entry shows that the map is emptied before it is filled: with "stale" left in, the
    // size would be 4 and not 3.
    QMap<QString, QString> map;
    map.insert(QStringLiteral("stale"), QStringLiteral("x"));
    attrs->getAttributeMap(map);
    QCOMPARE(map.size(), 3);
    // For a repeated name the later value replaces the earlier one in the map, while
    // findAttribute() below stops at the first. The two therefore disagree on "a": "2" here, "1"
    // there.
    QCOMPARE(map.value(QStringLiteral("a")), QStringLiteral("2"));
    QCOMPARE(map.value(QStringLiteral("b")), QStringLiteral("7"));
    QCOMPARE(map.value(QStringLiteral("c")), QStringLiteral("2.5"));
    QCOMPARE(attrs->findAttribute(QStringLiteral("a"))->textValue, QStringLiteral("1"));

    // The string has six significant digits, so precision is lost in the text. Asking for it also
    // fills textValue, but the attribute remains a real (valueKind 2).
    AST_TXML_Attribute pi(QStringLiteral("x"), 1.0 / 3.0);
    QCOMPARE(pi.getStringValue(), QStringLiteral("0.333333"));
    QCOMPARE(pi.valueKind, 2);
    QCOMPARE(pi.textValue, QStringLiteral("0.333333"));
}

// Each row gives a starting attribute, then the result, kind and value expected from toInteger()
// and from toReal(). Results: 0 converted exactly, -2 converted with loss, -1 not a number.
void TestEqXmlTree::toIntegerAndReal_data()
{
    QTest::addColumn<int>("startKind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("real");
    QTest::addColumn<int>("intResult");
    QTest::addColumn<int>("intKind");
    QTest::addColumn<int>("intValue");
    QTest::addColumn<int>("realResult");
    QTest::addColumn<int>("realKind");
    QTest::addColumn<double>("realValue");
    QTest::newRow("text int") << 3 << "42" << 0.0 << 0 << 1 << 42 << 0 << 2 << 42.0;
    // A lossy conversion from text sets intValue to 2 but leaves the kind at 3, so the attribute
    // still counts as text.
    QTest::newRow("text real") << 3 << "2.5" << 0.0 << -2 << 3 << 2 << 0 << 2 << 2.5;
    QTest::newRow("text negative real") << 3 << "-2.5" << 0.0 << -2 << 3 << -2 << 0 << 2 << -2.5;
    QTest::newRow("text word") << 3 << "abc" << 0.0 << -1 << 3 << 0 << -1 << 3 << 0.0;
    // The fraction is cut off toward zero, -7.9 to -7, not rounded down to -8. Unlike text, a real
    // does change its kind to 1 here despite the loss.
    QTest::newRow("real") << 2 << "" << -7.9 << -2 << 1 << -7 << 0 << 2 << -7.9;
    // The value must be limited before the cast: converting a double that does not fit into int is
    // undefined in C++.
    QTest::newRow("huge real clamped") << 2 << "" << 1e30 << -2 << 1 << INT_MAX << 0 << 2 << 1e30;
    // The 9 comes from make() in the test slot; the text and real columns of this row are not
    // read.
    QTest::newRow("integer") << 1 << "" << 0.0 << 0 << 1 << 9 << 0 << 2 << 9.0;
}

void TestEqXmlTree::toIntegerAndReal()
{
    QFETCH(int, startKind);
    QFETCH(QString, text);
    QFETCH(double, real);
    // Builds a new attribute on each call, because a conversion can change the kind of the one it
    // works on.
    auto make = [&]() {
        if (startKind == 1)
            return new AST_TXML_Attribute(QStringLiteral("n"), 9);
        if (startKind == 2)
            return new AST_TXML_Attribute(QStringLiteral("n"), real);
        return new AST_TXML_Attribute(QStringLiteral("n"), text);
    };
    QScopedPointer<AST_TXML_Attribute> a(make());
    QTEST(a->toInteger(), "intResult");
    QTEST(a->valueKind, "intKind");
    QFETCH(int, intResult);
    // With -1 nothing was converted, so intValue has no expected content and its column is just a
    // filler.
    if (intResult != -1)
        QTEST(a->intValue, "intValue");
    // Starts again from a fresh attribute; toReal() would otherwise see what toInteger() left
    // behind, such as -7 in place of -7.9.
    a.reset(make());
    QTEST(a->toReal(), "realResult");
    QTEST(a->valueKind, "realKind");
    QFETCH(int, realResult);
    if (realResult == 0)
        QTEST(a->realValue, "realValue");
}

void TestEqXmlTree::editing()
{
    QScopedPointer<AST_TXML_Tag> a(new AST_TXML_Tag(
        QStringLiteral("a"), nullptr,
        listOf({new AST_TXML_Value(QStringLiteral("1")), textTag(QStringLiteral("b"), QStringLiteral("2")),
                new AST_TXML_Value(QStringLiteral("3"))}),
        0));
    // Indexes outside the list are ignored, and the count of 3 below confirms that nothing was
    // removed.
    a->deleteChildAt(7);
    a->deleteChildAt(-1);
    QCOMPARE(a->children->count(), 3);
    // Returns the tag's own list, not a copy, so the result must not be deleted separately. The
    // two texts go and <b> stays.
    AST_TXML_Compound *kids = a->deleteTextChildren();
    QCOMPARE(kids, a->children);
    QCOMPARE(kids->count(), 1);
    QCOMPARE(a->tagText, QStringLiteral("13")); // not recomputed
    // Taking a node out passes ownership to the caller, hence the delete below.
    AST_TXML_Node *taken = kids->takeChildAt(0);
    QVERIFY(taken);
    QCOMPARE(kids->count(), 0);
    delete taken;

    QScopedPointer<AST_TXML_Tag> empty(new AST_TXML_Tag(QStringLiteral("e"), nullptr, nullptr, 0));
    // A tag without a child list gives null here, and deleting a child of it does nothing.
    QVERIFY(!empty->deleteTextChildren());
    empty->deleteChildAt(0);

    AST_TXML_Compound list;
    list.addChild(new AST_TXML_Value(QStringLiteral("x")));
    // The pointer has to be fetched before detaching: detachChildren() empties the list without
    // freeing the nodes, and afterwards the list no longer leads to them.
    AST_TXML_Node *kept = list.item(0);
    list.detachChildren();
    QCOMPARE(list.count(), 0);
    delete kept;
}

void TestEqXmlTree::wrapTextChildren()
{
    auto *attrs = listOf({new AST_TXML_Attribute(QStringLiteral("k"), QStringLiteral("v"))});
    // The wrappers get copies of this list, so the original remains the test's to free.
    QScopedPointer<AST_TXML_Compound> keepAttrs(attrs);
    QScopedPointer<AST_TXML_Tag> a(new AST_TXML_Tag(
        QStringLiteral("cn"), nullptr,
        listOf({new AST_TXML_Value(QStringLiteral("1")), new AST_TXML_Tag(QStringLiteral("sep"), nullptr, nullptr, 4),
                new AST_TXML_Value(QStringLiteral("2"))}),
        0));
    a->wrapTextChildren(QStringLiteral("mn"), attrs);
    // Each text is replaced at its own index, so the count and the place of <sep> do not change.
    // What was direct text is now one level down, which is why tagText becomes empty.
    QCOMPARE(a->children->count(), 3);
    QCOMPARE(a->hasElementChildren, 1);
    QVERIFY(a->tagText.isEmpty());
    auto *w0 = static_cast<AST_TXML_Tag *>(a->children->item(0));
    auto *w2 = static_cast<AST_TXML_Tag *>(a->children->item(2));
    QCOMPARE(w0->localName, QStringLiteral("mn"));
    QCOMPARE(w0->tagText, QStringLiteral("1"));
    QCOMPARE(w2->tagText, QStringLiteral("2"));
    QCOMPARE(static_cast<AST_TXML_Tag *>(a->children->item(1))->localName, QStringLiteral("sep"));
    // Each wrapper holds its own copy of the attribute list; the caller keeps the original.
    QVERIFY(w0->attributes && w2->attributes && w0->attributes != w2->attributes);
    QVERIFY(w0->attributes != attrs);
    QCOMPARE(w0->getAttribute(QStringLiteral("k"))->textValue, QStringLiteral("v"));
    QCOMPARE(attrs->count(), 1);

    // The texts now sit inside the <mn> tags and are not direct children, so a second call must
    // not nest another <mn>. A null attribute list is accepted.
    a->wrapTextChildren(QStringLiteral("mn"), nullptr); // nothing left to wrap
    QCOMPARE(a->children->count(), 3);
    // kind is an int, and QCOMPARE wants both sides of the same type, hence the cast of the
    // enumerator.
    QCOMPARE(a->children->item(0)->kind, int(AST_TXML_Node::KindTag));
    QCOMPARE(static_cast<AST_TXML_Tag *>(a->children->item(0))->children->item(0)->kind,
             int(AST_TXML_Node::KindValue));
}

void TestEqXmlTree::moveItems()
{
    AST_TXML_Compound a;
    a.addChild(new AST_TXML_Value(QStringLiteral("c")));
    {
        // The inner block destroys b before a is read. Had b kept its nodes, a would be left
        // pointing at freed memory.
        AST_TXML_Compound b;
        b.addChild(new AST_TXML_Value(QStringLiteral("a")));
        b.addChild(new AST_TXML_Value(QStringLiteral("b")));
        // The items go in front of the existing ones and keep their order: "a", "b" before "c"
        // gives "abc".
        a.moveItems(&b, true);
        QCOMPARE(b.count(), 0);
    }
    QCOMPARE(a.text(), QStringLiteral("abc"));
    {
        // Without emptying, this list gets copies: no node is owned twice.
        AST_TXML_Compound b;
        b.addChild(new AST_TXML_Value(QStringLiteral("x")));
        a.moveItems(&b, false);
        QCOMPARE(b.count(), 1);
        QVERIFY(a.item(0) != b.item(0));
    }
    QCOMPARE(a.text(), QStringLiteral("xabc"));
    a.moveItems(&a, true); // itself: nothing
    QCOMPARE(a.count(), 4);
}

// The column "which" selects the tree built in writer(), and "flags" is handed to toXml(). The
// expected strings are exact, line breaks included.
void TestEqXmlTree::writer_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mi text") << 0 << 0 << "<mi>x</mi>\n";
    // A short tag with an empty list closes itself and gets no line break, whereas one with no
    // list at all, in the next row, is written as a start and an end tag.
    QTest::newRow("empty children list") << 1 << 0 << "<a/>";
    QTest::newRow("no children list") << 2 << 0 << "<a>\n</a>\n";
    QTest::newRow("no children list compact") << 2 << 1 << "<a></a>\n";
    QTest::newRow("self-closing flag") << 3 << 0 << "<a x=1/>\n";
    // The first child follows the start tag on the same line, after its indent; the breaks come
    // after each child. Flag 2 in the next row narrows the indent from two blanks to one.
    QTest::newRow("element children") << 4 << 0 << "<mrow>  <mi>x</mi>\n  <mo>+</mo>\n</mrow>\n";
    QTest::newRow("element children indent one") << 4 << 2 << "<mrow> <mi>x</mi>\n <mo>+</mo>\n</mrow>\n";
    QTest::newRow("nested") << 5 << 0
                            << "<math>  <mrow>    <mi>x</mi>\n    <mo>+</mo>\n  </mrow>\n</math>\n";
    // Flag 8 writes the tag as a declaration; 12 is 8 with 4 added, which ends it in "/>" instead
    // of "?>".
    QTest::newRow("declaration") << 6 << 8 << "<?xml version=\"1.0\"?>\n";
    QTest::newRow("declaration slash") << 6 << 12 << "<?xml version=\"1.0\"/>\n";
    // Same shape as the short tag with an empty list, but here a line break does follow.
    QTest::newRow("long empty list") << 7 << 0
                                     << "<averyveryverylongelementname attribute=\"a long long long value\"/>\n";
    QTest::newRow("long element children") << 8 << 0
                                           << "<averyveryverylongelementname attribute=\"a long long long value\">"
                                              "  <b/>\n</averyveryverylongelementname>\n";
    // With text among the children, no indents or breaks are put in, as they would become part of
    // the text.
    QTest::newRow("mixed content inline") << 9 << 0 << "<p>x<b/>y<c>z</c></p>\n";
    QTest::newRow("long text stays on its line")
        << 10 << 0 << "<mtext>" + QString(60, QLatin1Char('t')) + "</mtext>\n";
    // The two flags differ in the ending: TXML_TAG_PI closes with "?>", TXML_TAG_PI_EMPTY with
    // "/>".
    QTest::newRow("instruction as read") << 11 << 0 << "<r>  <?pi a?>\n  <?q/>\n</r>\n";
    // Numbers are written without quotes and text with them. An attribute with an empty name is
    // written as its bare value.
    QTest::newRow("attributes of each kind") << 12 << 0 << "<a i=3 r=2.5 t=\"s\" v/>\n";
}

void TestEqXmlTree::writer()
{
    QFETCH(int, which);
    QFETCH(int, flags);
    QFETCH(QString, expected);
    const QString longName = QStringLiteral("averyveryverylongelementname");
    // A function and not a shared list, so that each tag gets attributes of its own.
    const auto longAttr = [] {
        return listOf({new AST_TXML_Attribute(QStringLiteral("attribute"), QStringLiteral("a long long long value"))});
    };
    AST_TXML_Node *n = nullptr;
    switch (which) {
    case 0: n = textTag(QStringLiteral("mi"), QStringLiteral("x")); break;
    case 1: n = new AST_TXML_Tag(QStringLiteral("a"), nullptr, new AST_TXML_Compound, 0); break;
    case 2: n = new AST_TXML_Tag(QStringLiteral("a"), nullptr, nullptr, 0); break;
    case 3: n = new AST_TXML_Tag(QStringLiteral("a"), listOf({new AST_TXML_Attribute(QStringLiteral("x"), 1)}), nullptr, 4); break;
    case 4:
    case 5: {
        n = new AST_TXML_Tag(QStringLiteral("mrow"), nullptr,
                             listOf({textTag(QStringLiteral("mi"), QStringLiteral("x")),
                                     textTag(QStringLiteral("mo"), QStringLiteral("+"))}),
                             0);
        // Case 5 puts the tree of case 4 inside <math>, so the same children are checked one level
        // deeper.
        if (which == 5)
            n = new AST_TXML_Tag(QStringLiteral("math"), nullptr, listOf({n}), 0);
        break;
    }
    case 6:
        // The child is there to show that a declaration drops its content: "ignored" appears in
        // neither expected string.
        n = new AST_TXML_Tag(QStringLiteral("xml"),
                             listOf({new AST_TXML_Attribute(QStringLiteral("version"), QStringLiteral("1.0"))}),
                             listOf({textTag(QStringLiteral("ignored"), QStringLiteral("z"))}), 0);
        break;
    case 7: n = new AST_TXML_Tag(longName, longAttr(), new AST_TXML_Compound, 0); break;
    case 8:
        n = new AST_TXML_Tag(longName, longAttr(), listOf({new AST_TXML_Tag(QStringLiteral("b"), nullptr, new AST_TXML_Compound, 0)}), 0);
        break;
    case 9:
        n = new AST_TXML_Tag(QStringLiteral("p"), nullptr,
                             listOf({new AST_TXML_Value(QStringLiteral("x")),
                                     new AST_TXML_Tag(QStringLiteral("b"), nullptr, nullptr, 4),
                                     new AST_TXML_Value(QStringLiteral("y")),
                                     textTag(QStringLiteral("c"), QStringLiteral("z"))}),
                             0);
        break;
    case 10: n = textTag(QStringLiteral("mtext"), QString(60, QLatin1Char('t'))); break;
    case 11:
        n = new AST_TXML_Tag(QStringLiteral("r"), nullptr,
                             listOf({new AST_TXML_Tag(QStringLiteral("pi"),
                                                      listOf({new AST_TXML_Attribute(QString(), QStringLiteral("a"))}),
                                                      nullptr, TXML_TAG_PI),
                                     new AST_TXML_Tag(QStringLiteral("q"), nullptr, nullptr, TXML_TAG_PI_EMPTY)}),
                             0);
        break;
    case 12:
        n = new AST_TXML_Tag(QStringLiteral("a"),
                             listOf({new AST_TXML_Attribute(QStringLiteral("i"), 3),
                                     new AST_TXML_Attribute(QStringLiteral("r"), 2.5),
                                     new AST_TXML_Attribute(QStringLiteral("t"), QStringLiteral("s")),
                                     new AST_TXML_Attribute(QString(), QStringLiteral("v"))}),
                             nullptr, 4);
        break;
    }
    // Ownership is taken before the comparison because QCOMPARE returns from the function on
    // failure, and the tree must be freed then too.
    QScopedPointer<AST_TXML_Node> node(n);
    QCOMPARE(node->toXml(flags), expected);
}

void TestEqXmlTree::writerEscaping()
{
    // In an attribute each & is escaped, even the one that starts "&times;". The control character
    // 0x1a is written as its decimal reference, &#26;.
    QScopedPointer<AST_TXML_Tag> a(AST_TXML_Tag::withChild(
        QStringLiteral("mtext"),
        listOf({new AST_TXML_Attribute(QStringLiteral("t"), QStringLiteral("a\"b<c>d&e&times;\x1a"))}),
        new AST_TXML_Value(QStringLiteral("x < y & z &amp; &#x41; &#12; &times; &bad &;")), 0));
    // In text, an & that begins a complete reference is left alone, so "&amp;" is not escaped
    // twice. "&bad" lacks its semicolon and "&;" has no name, so both become "&amp;".
    QCOMPARE(a->toXml(),
             QStringLiteral("<mtext t=\"a&quot;b&lt;c&gt;d&amp;e&amp;times;&#26;\">"
                            "x &lt; y &amp; z &amp; &#x41; &#12; &times; &amp;bad &amp;;</mtext>\n"));
    // A line break after text does not come before the next element either way.
    QString out = QStringLiteral("prefix");
    QScopedPointer<AST_TXML_Tag> b(new AST_TXML_Tag(QStringLiteral("b"), nullptr, nullptr, 4));
    b->setDepth(0);
    // writeXml() adds to the string it is given, so "prefix" survives, with a line break between
    // it and the tag.
    b->writeXml(out, 0);
    QCOMPARE(out, QStringLiteral("prefix\n<b/>\n"));
}

void TestEqXmlTree::setDepth()
{
    auto *inner = textTag(QStringLiteral("mi"), QStringLiteral("x"));
    auto *attrs = listOf({new AST_TXML_Attribute(QStringLiteral("k"), 1)});
    QScopedPointer<AST_TXML_Compound> doc(listOf({new AST_TXML_Tag(QStringLiteral("a"), attrs, listOf({inner}), 0)}));
    // Lists add no level of their own: the document, <a> and the attributes of <a> are all at 0.
    // Entering a tag's children adds one, so <mi> is at 1 and its text at 2.
    doc->setDepth(0);
    QCOMPARE(doc->depth, 0);
    QCOMPARE(doc->item(0)->depth, 0);
    QCOMPARE(attrs->depth, 0);
    QCOMPARE(attrs->item(0)->depth, 0);
    QCOMPARE(inner->depth, 1);
    QCOMPARE(inner->children->item(0)->depth, 2);
}

// Supplies main(). The class is declared in this source file, so moc's output has to be included
// after it, or the test would not link.
QTEST_MAIN(TestEqXmlTree)
#include "tst_eqxmltree.moc"
