// Resource ids of the program: dialog templates (IDD_...) and the ids of
// their controls. Game code opens a dialog with MAKEINTRESOURCEA(IDD_...).
#pragma once

// ---- dialog templates ---------------------------------------------------------

#define IDD_WIN_MSG 101   // message window, narration
#define IDD_UNION 102     // yes/no question
#define INPUT_NUM 103     // number input
#define IDD_MOJIINP 104   // name input
#define IDD_BAT06 105     // the empty frame every battle screen runs in
#define IDD_EVENT 116     // a turn event or a rewarded operation request
#define IDD_OPENING 120   // the borderless window movies play in
#define IDD_KAI02 130     // the technology grant of a diplomacy event
#define IDD_OCCUPY_INFO 131  // the operation requests announced so far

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

// The event dialog's close button; the technology grant's decide and stop
// buttons; the operation-request list's close button.
#define IDC_EVENT_CLOSE 1085
#define IDC_KAI02_DECIDE 1508
#define IDC_KAI02_STOP 1509
#define IDC_OCCUPY_CLOSE 1105
