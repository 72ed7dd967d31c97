// The commands that change the current image's picture: pick a transparent
// colour with the mouse, draw text on the picture and change that text
// (through the Write text to image dialog and the text-on-image tool).
// Compose Image, which hands the picture to an outside editor, is in
// ComposeImage.h.
#pragma once

#include "util/ColorRef.h"
#include "util/Geometry.h"
#include "util/Picture.h"
#include "view/CommandTarget.h"

class CImageElement;
class CInputView;

// The current element when it is an IMG with a picture; else null.
CImageElement* CurrentImageWithPicture(CCommandTarget& target);
// The box (page points) the image's picture is drawn in: a float's box
// less its insets, else the placed box less HSPACE and VSPACE; empty when
// the image is not laid out.
CRect PictureDrawBox(CInputView& view, CImageElement& image);

// Set Transparent Color, Draw Text on Image, Compose Image: enabled for a
// current IMG with a picture while no second element is selected, in page
// mode without the preview.
CommandUi OnUpdateImageCommand(CCommandTarget& target);
// Change Text on Image: the same, and the image holds text drawn on it.
CommandUi OnUpdateChangeTextOnImage(CCommandTarget& target);

// Set Transparent Color: the next left release in the view picks the
// colour (the tracking mode of the command's id; Esc drops it).
void OnSetTransparentColor(CCommandTarget& target);
// Makes colour the current image's transparent colour in one undo step:
// the image gets a picture of its own, marked edited.
void SetImageTransparentColor(CCommandTarget& target, COLORREF colour);
// The colour pick's commit: the colour of the picture's own pixel under
// point (page point; the picture may be drawn scaled). A point off the
// picture changes nothing.
void PickTransparentColorAt(CCommandTarget& target, CPoint point, CPoint unused);

// What the Write text to image dialog hands the text-on-image tool: the
// text with its font, alignments and colour, whether the user places it
// with the mouse, and whether it replaces the text drawn before (Change
// Text on Image: drawn on the picture kept from before the first text).
struct TextOnImageSettings {
    OverlayText overlay;
    bool customizePosition = false;
    bool changeMode = false;
};
// Starts the text-on-image tool on image with settings: placed with the
// mouse it stays the view's tool, else it commits at once. False when no
// tool could be made (the dialog then draws the text itself).
bool RunTextOnImageTool(CCommandTarget& target, CImageElement& image, const TextOnImageSettings& settings);

// Draw Text on Image and Change Text on Image: the Write text to image
// dialog on the current image (Change fills it from the text drawn before).
void OnDrawTextOnImage(CCommandTarget& target);
void OnChangeTextOnImage(CCommandTarget& target);
