// The language of the boxes' own texts: the buttons of message dialogs and
// message boxes, and the typed captions of message dialogs. By default the
// system's: Chinese under the code page 936, else English. A program with a
// language setting of its own names its language here, and every box
// follows it whatever the code page.
#pragma once

enum class TDialogLanguage { System, Chinese, English };
void SetDialogLanguage(TDialogLanguage Language);
TDialogLanguage DialogLanguage();
// True when the boxes' own texts are Chinese: chosen so, or by default under 936.
bool DialogTextsChinese();
