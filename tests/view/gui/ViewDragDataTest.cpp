// What a drag of the view carries through the toolkit's data objects, read
// back as the drop target reads a drop: the private blocks and, for other
// programs, the HTML document and plain text.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "../PaintFixture.h"
#include "view/gui/InputViewWindow.h"
#include "view/gui/ViewDragData.h"

namespace {

// Builds a drag's data object from an offer with MakeDragData and checks it from both ends.
// BytesIn reads the raw bytes of one format; Drop loads those same bytes into the window's drop
// target and returns what the target makes of them. The window also supplies the two private
// formats, so the offering and the receiving side agree on them.
class ViewDragDataTest : public PaintPageTest {
protected:
    ViewDragDataTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "drag");
        window = new CInputViewWindow(frame, view);
    }
    // Destroying the frame deletes its child window too, as wxWidgets parents do, so window needs
    // no delete of its own.
    ~ViewDragDataTest() override { frame->Destroy(); }

    // The bytes the data offers in a format, as a drag hands them over.
    static std::string BytesIn(const wxDataObject& data, const wxDataFormat& format)
    {
        std::vector<char> bytes(data.GetDataSize(format));
        // A size of zero and a failed copy both come back as an empty string.
        if (bytes.empty() || !data.GetDataHere(format, bytes.data()))
            return {};
        return std::string(bytes.begin(), bytes.end());
    }
    // A drop of the data's bytes in one format on the window.
    DropData Drop(const wxDataObject& data, const wxDataFormat& format)
    {
        // The cast is unchecked: it relies on the window's drop target being a CViewDropTarget.
        auto* target = static_cast<CViewDropTarget*>(window->GetDropTarget());
        const std::string bytes = BytesIn(data, format);
        target->GetDataObject()->SetData(format, bytes.size(), bytes.data());
        return target->Received();
    }

    wxFrame* frame = nullptr;
    CInputViewWindow* window = nullptr;
};

TEST_F(ViewDragDataTest, ASelectionDragCarriesItsHtmlAndWhatOtherProgramsRead)
{
    DragOffer offer;
    offer.hasHtml = true;
    offer.html = "<b>bold</b> caf\xC3\xA9";
    offer.pageHtml = "<!DOCTYPE><HTML><BODY><!--StartFragment --><b>bold</b><!--EndFragment --></BODY></HTML>";
    offer.plainText = "bold caf\xC3\xA9";
    const auto data = MakeDragData(offer, window->GetRudFormat(), window->GetRudIdFormat());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPreferredFormat(), window->GetRudFormat()) << "the view's own format first";
    // The HTML is 17 bytes in UTF-8, so 19 are expected. The zeros need a counted string, since a
    // literal would end at the first one.
    EXPECT_EQ(BytesIn(*data, window->GetRudFormat()), offer.html + std::string(2, '\0'))
        << "the HTML text and two zero bytes";
    EXPECT_EQ(BytesIn(*data, wxDataFormat(wxDF_HTML)), offer.pageHtml);
    EXPECT_EQ(BytesIn(*data, wxDataFormat("text/plain;charset=utf-8")), offer.plainText);
    EXPECT_FALSE(data->IsSupported(window->GetRudIdFormat()));

    const DropData dropped = Drop(*data, window->GetRudFormat());
    EXPECT_TRUE(dropped.hasHtml);
    // The two zero bytes at the end of the block must be gone again after the drop.
    EXPECT_EQ(dropped.html, offer.html);
    EXPECT_FALSE(dropped.hasCode);
    EXPECT_FALSE(dropped.fromThisProcess) << "no drag of this process runs";
}

TEST_F(ViewDragDataTest, ACodeDragCarriesTheNumberInDecimal)
{
    DragOffer offer;
    offer.hasCode = true;
    offer.code = 200007;
    const auto data = MakeDragData(offer, window->GetRudFormat(), window->GetRudIdFormat());
    ASSERT_NE(data, nullptr);
    std::string expected = "200007";
    // Six digits and 34 zero bytes, so the comparison covers the filling as well as the number.
    expected.resize(40, '\0');
    EXPECT_EQ(BytesIn(*data, window->GetRudIdFormat()), expected) << "a zero-filled block of 40 bytes";
    EXPECT_FALSE(data->IsSupported(wxDataFormat(wxDF_HTML))) << "nothing for other programs";

    // Must live across the Drop call: the test above has no such scope and expects fromThisProcess
    // to be false.
    const COwnDragScope running;
    const DropData dropped = Drop(*data, window->GetRudIdFormat());
    EXPECT_TRUE(dropped.hasCode);
    EXPECT_EQ(dropped.codeText, "200007");
    EXPECT_FALSE(dropped.hasHtml);
    EXPECT_TRUE(dropped.fromThisProcess) << "dropped while a drag of this process runs";
}

TEST_F(ViewDragDataTest, AnEmptyOfferIsNoDrag)
{
    EXPECT_EQ(MakeDragData(DragOffer{}, window->GetRudFormat(), window->GetRudIdFormat()), nullptr);
    // Copy and move are both allowed here, yet an offer with neither HTML nor code must end
    // without an effect.
    EXPECT_EQ(window->StartDrag(DragOffer{}, DROP_EFFECT_COPY | DROP_EFFECT_MOVE), DROP_EFFECT_NONE);
}

} // namespace
