// Resource ids of the program: dialog templates (IDD_...) and the ids of
// their controls. Game code opens a dialog with MAKEINTRESOURCEA(IDD_...).
#pragma once

// ---- dialog templates ---------------------------------------------------------

#define IDD_WIN_MSG 101   // message window, narration
#define IDD_UNION 102     // yes/no question
#define INPUT_NUM 103     // number input
#define IDD_MOJIINP 104   // name input
#define IDD_BAT06 105     // the empty frame every battle screen runs in
#define IDD_OPENING 120   // the borderless window movies play in

// ---- controls -------------------------------------------------------------------

// The message window's and the yes/no dialog's buttons.
#define IDC_MSG_OK 1105
#define IDC_UNION_YES 1105
#define IDC_UNION_NO 1106

// The name input's edit field.
#define IDC_MOJI_EDIT 1102

// The number input: digits 0-9, step buttons up and down (+100000 ... +1,
// -100000 ... -1), clear, maximum, trackbar.
#define IDC_NUM_DIGIT0 1100
#define IDC_NUM_UP_FIRST 1201
#define IDC_NUM_DOWN_FIRST 1211
#define IDC_NUM_CLEAR 1300
#define IDC_NUM_MAX 1301
#define IDC_NUM_TRACK 1165
