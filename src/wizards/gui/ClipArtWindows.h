// The windows of the clip-art gallery and its two dialogs, Clip
// Properties and Find Clip.
#pragma once

class CWxDialogRunner;

void RegisterClipArtWindows(CWxDialogRunner& runner);
