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

// ---- the orders on the map and the developer panels ----------------------------

#define IDD_COM04 600    // route input (modeless)
#define IDD_COM25 601    // target input (modeless)
#define IDD_COM47 602    // unit choice
#define IDD_INCHIKI 603  // developer cheat panel
#define IDD_SECHECK 604  // developer sound-check panel
#define IDD_DEBUG 605    // developer debug dialog

// Route input: decide, clear, cancel. Target input: the hidden control 1
// and its cancel button 2 are IDOK and IDCANCEL.
#define IDC_COM04_DECIDE 1105
#define IDC_COM04_CLEAR 1106
#define IDC_COM04_CANCEL 1107
// The unit choice's list; OK and Cancel are IDOK and IDCANCEL.
#define IDC_COM47_LIST 1100
// The cheat panel's buttons 1105-1119 and the sound-check panel's 1105-1113.
#define IDC_INCHIKI_FIRST 1105
#define IDC_INCHIKI_LAST 1119
#define IDC_SECHECK_FIRST 1105
#define IDC_SECHECK_LAST 1113
// The debug dialog.
#define IDC_DEBUG_TURN_EVENT 1098
#define IDC_DEBUG_OCCUPY_EVENT 1100
#define IDC_DEBUG_DATE_EVENT 1101
#define IDC_DEBUG_X 1104
#define IDC_DEBUG_Y 1105
#define IDC_DEBUG_OFFSET 1106
#define IDC_DEBUG_OCCUPY_INFO 1108
#define IDC_DEBUG_DIPLO_EVENT 1109
