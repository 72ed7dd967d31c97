/*
 * Checks how two character formats compare, and how formats pass between a document, its attached
 * view and the caller. Without a view the document's own fields answer; while one is attached the
 * view's format answers, and detaching brings the document's fields back into sight. The order of
 * set, attach and detach in these tests is therefore what shows which side a call wrote. The last
 * tests follow a default face name to the font it stands for, and a page address as it turns from
 * remote to local.
 */
#include <functional>

#include "ModelFixture.h"
#include "view/InputView.h"

TEST(TextFormat, IsSameFormat)
{
    struct Case {
        std::function<void(TextFormat&)> change;
        bool same;
        const char* why;
    };
    // A row changes one thing only, except the font-slot row, which sets both words together. A
    // wrong result therefore points at the single field named in its text. The rows with true list
    // what the comparison ignores, the rows with false what it must notice.
    const Case cases[] = {
        {[](TextFormat& f) { f.alignment = ALIGN_RIGHT; }, true, "alignment is not compared"},
        {[](TextFormat& f) { f.blink = true; }, true, "blink is not compared"},
        {[](TextFormat& f) { f.backColor = RGB(1, 2, 3); }, true, "background colour is not compared"},
        {[](TextFormat& f) { f.defaultTextColor = false; }, true, "default-colour flags are not compared"},
        {[](TextFormat& f) { f.defaultBackground = false; }, true, "default-background flag"},
        {[](TextFormat& f) {
             f.fontSlot = 4;
             f.fontSlotCompanion = 0;
         },
         true, "font-slot words"},
        {[](TextFormat& f) { f.faceName = "arial"; }, false, "face names compare with case"},
        {[](TextFormat& f) { f.size = 4; }, false, "size"},
        {[](TextFormat& f) { f.bold = true; }, false, "bold"},
        {[](TextFormat& f) { f.textColor = RGB(0, 0, 1); }, false, "text colour"},
        {[](TextFormat& f) { f.preformatted = true; }, false, "preformatted"},
        {[](TextFormat& f) { f.italic = true; }, false, "italic"},
        {[](TextFormat& f) { f.emphasis = true; }, false, "emphasis"},
        {[](TextFormat& f) { f.teletype = true; }, false, "teletype"},
        {[](TextFormat& f) { f.underline = true; }, false, "underline"},
        {[](TextFormat& f) { f.strike = true; }, false, "strike"},
        {[](TextFormat& f) { f.strong = true; }, false, "strong"},
        {[](TextFormat& f) { f.subscript = true; }, false, "subscript"},
        {[](TextFormat& f) { f.superscript = true; }, false, "superscript"},
        {[](TextFormat& f) { f.link = true; }, false, "link"},
        {[](TextFormat& f) { f.heading = true; }, false, "heading"},
    };
    // The base needs a face name of its own, since the "arial" row has to differ from it in case
    // alone.
    TextFormat base;
    base.faceName = "Arial";
    for (const Case& c : cases) {
        // A new copy for each row keeps the changes from adding up; otherwise the bold row would
        // also carry the size of the row before it.
        TextFormat other = base;
        c.change(other);
        // Asked in both directions, because a comparison that reads a field from one side only
        // could pass one way and fail the other.
        EXPECT_EQ(base.IsSameFormat(other), c.same) << c.why;
        EXPECT_EQ(other.IsSameFormat(base), c.same) << c.why;
    }
}

using DocumentFormat = ModelTest;

TEST_F(DocumentFormat, WithoutView)
{
    // Bold off with strong on is chosen on purpose: the comparison further down can then match a
    // bold format only by way of strong.
    doc->SetBold(false);
    doc->SetStrong(true);
    doc->SetItalic(true);
    doc->SetFontSize(4);

    TextFormat out;
    // These three values are set before the call so that a write to them would show. The document
    // fills in size, italic and strong and leaves these as the caller had them.
    out.backColor = RGB(9, 9, 9);
    out.defaultBackground = false;
    out.fontSlot = 3;
    doc->GetCharFormat(out);
    EXPECT_EQ(out.backColor, RGB(9, 9, 9)) << "the caller's background stays";
    EXPECT_FALSE(out.defaultBackground);
    EXPECT_EQ(out.fontSlot, 3);
    EXPECT_EQ(out.size, 4);
    EXPECT_TRUE(out.italic);
    EXPECT_TRUE(out.strong);

    // Strong is already true in the format read back, so bold is the only thing that changes
    // between the two comparisons: true matches, false does not.
    out.bold = true;
    EXPECT_TRUE(doc->IsCurrentCharFormat(out)) << "strong in the document counts as bold";
    out.bold = false;
    EXPECT_FALSE(doc->IsCurrentCharFormat(out));

    TextFormat set;
    set.size = 7;
    set.link = true;
    set.heading = true;
    // An unusual colour, so that finding it in the document afterwards could only mean that the
    // call had copied it.
    set.backColor = RGB(5, 5, 5);
    doc->SetCharFormat(set);
    EXPECT_EQ(doc->GetFontSize(), 7);
    EXPECT_FALSE(doc->GetLink()) << "link, heading and background are not set this way";
    EXPECT_FALSE(doc->GetHeading());
    EXPECT_NE(doc->GetBackColor(), RGB(5, 5, 5));
}

TEST_F(DocumentFormat, WithView)
{
    CInputView view;
    // Set before the view is attached, so the 2 lands in the document's own field and can be told
    // from the 6 that the view gets later.
    doc->SetFontSize(2);
    doc->AttachView(&view);
    EXPECT_EQ(view.GetDocument(), doc.get());

    TextFormat f;
    f.size = 6;
    f.underline = true;
    // With a view attached the whole format goes to the view alone: size reads 6 now, and 2 with
    // no underline once the view is detached.
    doc->SetCharFormat(f);
    EXPECT_EQ(view.CharFormat().size, 6);
    EXPECT_EQ(doc->GetFontSize(), 6) << "getters answer the view";
    doc->AttachView(nullptr);
    EXPECT_EQ(doc->GetFontSize(), 2) << "the document's own fields stayed";
    EXPECT_FALSE(doc->GetUnderline());

    doc->AttachView(&view);
    // Unlike the whole-format call above, the single setter reaches the view and the document, so
    // the value is still there after detaching.
    doc->SetSubscript(true);
    EXPECT_TRUE(view.CharFormat().subscript);
    doc->AttachView(nullptr);
    EXPECT_TRUE(doc->GetSubscript()) << "setters write both";

    // Attaching again does not reset the view's format: the size 6 set earlier is read back below.
    doc->AttachView(&view);
    TextFormat out;
    out.fontSlot = 11;
    out.fontSlotCompanion = 22;
    // The view's word differs from the caller's 11, so an 11 after the call proves that it was not
    // copied.
    view.CharFormat().fontSlot = 1;
    doc->GetCharFormat(out);
    EXPECT_EQ(out.size, 6);
    EXPECT_EQ(out.fontSlot, 11) << "the caller keeps its font-slot words";
    EXPECT_EQ(out.fontSlotCompanion, 22);
    // The font slots still differ here, 11 against 1, and the formats match all the same.
    EXPECT_TRUE(doc->IsCurrentCharFormat(out));
    out.backColor = RGB(1, 1, 1);
    EXPECT_FALSE(doc->IsCurrentCharFormat(out)) << "with a view the background is compared";
}

TEST_F(DocumentFormat, FaceNames)
{
    app.m_strDefaultFont = "DejaVu Serif";
    // The marker is stored as it is and replaced only on reading: true as second argument returns
    // the stored text, false the font it stands for.
    doc->SetFaceName(kUseDefaultFace);
    std::string face;
    doc->GetFaceName(face, true);
    EXPECT_EQ(face, kUseDefaultFace) << "stored as given";
    doc->GetFaceName(face, false);
    EXPECT_EQ(face, "DejaVu Serif") << "resolved to the application's default font";
    EXPECT_EQ(doc->ResolveFaceName("use_default"), "use_default") << "only the exact text";

    CInputView view;
    // A default other than the application's "DejaVu Serif", so the result tells which of the two
    // was used.
    view.SetDefaultFace("Liberation Serif");
    doc->AttachView(&view);
    doc->SetFaceName("Arial");
    doc->GetFaceName(face, false);
    EXPECT_EQ(face, "Arial");
    doc->SetFaceName(kUseDefaultFace);
    doc->GetFaceName(face, false);
    EXPECT_EQ(face, "Liberation Serif") << "the view resolves against its own default";
}

TEST_F(DocumentFormat, PagePath)
{
    std::string path;
    doc->SetRemoteAddress("http://example.com/a.htm");
    doc->GetPagePath(path, false);
    EXPECT_EQ(path, "http://example.com/a.htm");
    doc->SetLocalPath("/home/u/site/a.htm");
    // The flag picks the address: true gives the local path, false the remote one, which is empty
    // once a local path has been set.
    doc->GetPagePath(path, true);
    EXPECT_EQ(path, "/home/u/site/a.htm");
    doc->GetPagePath(path, false);
    EXPECT_EQ(path, "") << "a local path empties the remote address";
}
