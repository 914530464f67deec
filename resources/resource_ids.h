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
// The lists, sheets and reports of the management screens.
#define IDD_DATA 240         // ship-class and aircraft data sheets
#define IDD_BASE_LIST 241    // base list
#define IDD_ICH03 242        // fleet list
#define IDD_ICH04 243        // own-ship list
#define IDD_ICH05 244        // transport-route list
#define IDD_ICH07 245        // ship performance table
#define IDD_ICH08 246        // aircraft performance table
#define IDD_SONNGAI 247      // damage and war-results report
#define IDD_JYOUSEI 248      // situation report
// The fleet and ship command dialogs.
#define IDD_COM_SHIP 320     // fleet command menu
#define IDD_SHIP_STATE 321   // ship state window
#define IDD_COM38 322        // ship order menu
#define IDD_COM21 323        // fleet split
#define IDD_COM61 324        // fleet merge
#define IDD_COM10 325        // land-battle force
#define IDD_COM19 326        // base information
#define IDD_COM01_2 327      // transport-fleet menu
#define IDD_COM62 328        // repair-base choice
#define IDD_COM45 329        // enemy fleet
#define IDD_COM22 330        // unit disband
#define IDD_COM23 331        // aircraft scrapping
#define IDD_COMNEW2 332      // garrison retreat
#define IDD_COM27 333        // cargo of one ship
#define IDD_BAT09 160     // the loss summary of a battle
#define IDD_BTLCOM 161    // the land-battle command dialog
#define IDD_GAME_MAIN 142  // the main campaign screen GAME_MAIN

// The production and management screens.
#define IDD_AC_PLANT 700       // aircraft plant
#define IDD_ACP04 701          // type a line builds
#define IDD_ABILITY_CHECK 702  // old and new type compared
#define IDD_ACP06 703          // maker of a new line
#define IDD_DOCK 704           // shipyard docks
#define IDD_DOC08 705          // warship or merchant ship
#define IDD_DOC05 706          // the ships of a dock order
#define IDD_DOC09 707          // buildable classes
#define IDD_DOC07 708          // merchant-ship types
#define IDD_AIR_DEV 712        // aircraft development, the frame
#define IDD_AIR_DEV_NAVY 713   // its navy page
#define IDD_AIR_DEV_ARMY 714   // its army page
#define IDD_PIL02 710          // aircrews from the turn start
#define IDD_PILOT 711          // aircrews from the main screen
// The program shell: title menu, load and save lists, scenario selection,
// options, opening and ending, settings, music selection.
#define IDD_SELECTGAME 150
#define IDD_LOADGAME 151
#define IDD_SCNSEL 152
#define IDD_LEVEL_SEL 153
#define IDD_SCN_OPEN 154
#define IDD_SYSTEM 155
#define IDD_BGMSEL 156
#define IDD_TACTICS 122   // the tactical battle window (borderless, 1024 x 768)
// The hand cursor of the tactical map drag (the layer's hand).
#define IDC_CUR_HAND 32649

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
// The management screens' controls. The data sheets: previous, next,
// movie, close, equipment page, display page.
#define IDC_DATA_BACK 1105
#define IDC_DATA_NEXT 1106
#define IDC_DATA_MOVIE 1107
#define IDC_DATA_CLOSE 1506
#define IDC_DATA_EQUIP 1400
#define IDC_DATA_SHOW 1401
// The base list: the Allied view (hidden), go there, the three scroll
// bars, the five tabs.
#define IDC_BL_ALLIED 1105
#define IDC_BL_GO 1086
#define IDC_BL_SCROLL_MAIN 1087
#define IDC_BL_SCROLL_AC 1088
#define IDC_BL_SCROLL_SHIP 1089
#define IDC_BL_TAB_FIRST 1135
// The lists and tables: close buttons, scroll bar, side buttons.
#define IDC_LIST_CLOSE 1105
#define IDC_ICH05_CLOSE 1507
#define IDC_LIST_SCROLL 1170
#define IDC_SIDE_JAPAN 1135
#define IDC_SIDE_ALLIED 1136
// The damage report: OK and the page button.
#define IDC_SONNGAI_OK 1105
#define IDC_SONNGAI_PAGE 1106
// The situation report: the three pages, the hidden labels.
#define IDC_JYOUSEI_PAGE1 1005
#define IDC_JYOUSEI_PAGE2 1006
#define IDC_JYOUSEI_PAGE3 1007

// The land-battle command dialog: go on, stop.
#define IDC_BTLCOM_GO 1105
#define IDC_BTLCOM_STOP 1106

// The production and management screens: the plant's base choice and its
// hidden capacity button; the type choice's stop and close; the maker
// buttons 1105-1111; the aircrew screens' close and mode tabs.
#define IDC_ACP_COMBO 1090
#define IDC_ACP_CAPACITY 1105
#define IDC_ACP04_STOP 1105
#define IDC_ACP04_CLOSE 1106
#define IDC_ACP06_FIRST 1105
#define IDC_PIL_CLOSE 1105
#define IDC_PIL_TAB_NEW 1015
#define IDC_PIL_TAB_INSTRUCTOR 1016
// The shipyard screen: yard choice, the four orders, close; its order
// screens' buttons.
#define IDC_DOCK_COMBO 1010
#define IDC_DOCK_NEW 1011
#define IDC_DOCK_REPAIR 1012
#define IDC_DOCK_REFIT 1013
#define IDC_DOCK_SCRAP 1014
#define IDC_DOCK_CLOSE 1141
#define IDC_DOC08_WARSHIP 1105
#define IDC_DOC08_MERCHANT 1106
#define IDC_DOC08_CLOSE 1107
#define IDC_DOC05_CANCEL 1105
#define IDC_DOC05_CLASSES 1106
#define IDC_DOC09_CANCEL 1105
#define IDC_DOC07_CLOSE 1105
// The development screen's tabs and its pages' close button.
#define IDC_DEV_TAB_NAVY 1017
#define IDC_DEV_TAB_ARMY 1018
#define IDC_DEV_CLOSE 1105
// The shell's dialogs: title menu buttons, the slot and scenario lists, the
// options' presets and OK, the settings' hidden focus button.
#define IDC_TITLE_NEW 1002
#define IDC_TITLE_LOAD 1003
#define IDC_TITLE_EXIT 1004
#define IDC_TITLE_TACTICS 1005
#define IDC_TITLE_TAC_CONTINUE 1516
#define IDC_TITLE_FOCUS 1518
#define IDC_SHELL_LIST 1100
#define IDC_SCN_DESC 1102
#define IDC_SCN_RESUME 1515
#define IDC_SCN_LIST_HIDDEN 1517
#define IDC_LV_EASY 1105
#define IDC_LV_NORMAL 1106
#define IDC_LV_HARD 1107
#define IDC_LV_OK 1109
#define IDC_LV_RADIO_FIRST 1135
#define IDC_LV_RADIO_LAST 1166
#define IDC_LV_POOL1 1220
#define IDC_LV_POOL2 1221
#define IDC_LV_BONUS1 1222
#define IDC_LV_BONUS2 1224
#define IDC_SYS_FIRST 1120
#define IDC_SYS_SPEED_FAST 1134
#define IDC_SYS_SPEED_SLOW 1136
#define IDC_SYS_FOCUS 1157
#define IDC_BGM_OK 1105
#define IDC_BGM_CANCEL 1106
#define IDC_BGM_FIRST 1135

// ---- the transport dialogs ------------------------------------------------------

#define IDD_COM28 720    // fleet organisation
#define IDD_COM34 721    // transport-fleet order
#define IDD_COM31 722    // leg cargo of a transport fleet
#define IDD_COM29 723    // land-transport goods
#define IDD_COM40 724    // land-transport route list (modeless)
#define IDD_COM41 725    // regular sea transport

// Their buttons 1105-1108 (decide/clear/cancel; execute/stop/outbound/
// return; execute/stop/cancel/path), the ship list's scroll bar, the route
// list box and its close and hidden stop buttons.
#define IDC_TRANS_B1 1105
#define IDC_TRANS_B2 1106
#define IDC_TRANS_B3 1107
#define IDC_TRANS_B4 1108
#define IDC_TRANS_SCROLL 1170
#define IDC_COM40_LIST 1100
#define IDC_COM40_CLOSE 1511
#define IDC_COM40_STOP 1512
// ---- air formations (dialogs/air) ----------------------------------------------

#define IDD_AIR_FORMATION 340  // a formation from a base or from one ship
#define IDD_COM46 341          // a fleet's formation and sortie; a fleet search sector
#define IDD_COM03EQU 342       // loadout and aircraft of one stack
#define IDD_COM03FO 343        // formation details
#define IDD_COM03 344          // a search sector from a base or one ship
#define IDD_SEARCH_ENEMY 345   // the search-unit status
#define IDD_SEARCH_LIST 346    // a search sector's formation list

// The formation dialog's buttons.
#define IDC_AF_DETAILS 1105
#define IDC_AF_CLEAR 1106
#define IDC_AF_SORTIE 1107
#define IDC_AF_AUTO 1108
#define IDC_AF_BOMB_FIRST 1109
#define IDC_AF_INTERCEPT_FIRST 1110
#define IDC_AF_CLOSE 1139
// The fleet sortie dialog: sortie, stop, details, candidate scroll bar.
#define IDC_COM46_SORTIE 1105
#define IDC_COM46_STOP 1106
#define IDC_COM46_DETAILS 1107
#define IDC_COM46_SCROLL 1170
// The equipment dialog: decide, clear, data sheet, clear and close.
#define IDC_EQU_DECIDE 1105
#define IDC_EQU_CLEAR 1106
#define IDC_EQU_SHEET 1505
#define IDC_EQU_CLEAR_CLOSE 1510
// The formation details: the hidden close button and the scroll bar.
#define IDC_FO_CLOSE 1105
#define IDC_FO_SCROLL 1170
// The search sector from a base or one ship: the template's 1105 goes at
// opening; clear, decide, cancel.
#define IDC_COM03_GONE 1105
#define IDC_COM03_CLEAR 1106
#define IDC_COM03_DECIDE 1107
#define IDC_COM03_CANCEL 1108
// The search-unit status: the twelve sector buttons, the control that
// holds the focus.
#define IDC_SEARCH_SECTOR0 1051
#define IDC_SEARCH_FOCUS 1105
// A search sector's formation list: close, disband.
#define IDC_SLIST_CLOSE 1102
#define IDC_SLIST_DISBAND 1103

// The fleet and ship command dialogs (their commands keep the numbers the
// dialogs act on: 1051-1064 on the fleet menu, 1105-1114 on the others).
#define IDC_COMSHIP_CLOSE 1138
#define IDC_COMSHIP_LIST 1156
#define IDC_SHIPSTATE_FIRST 1051
#define IDC_SHIPSTATE_PAGE0 1135
#define IDC_SHIPSTATE_CLOSE 1140
#define IDC_FLEET_SCROLL 1170
#define IDC_COM61_LIST 1100
// ---- the base command dialogs ---------------------------------------------------

#define IDD_BASE 800              // base command dialog
#define IDD_BASE_AIR 801          // its aircraft page (child)
#define IDD_BASE_SEA 802          // its ship page (child)
#define IDD_BASE_BOM 803          // bombing target at a base
#define IDD_SHIP_BOM 804          // ship target of a formation or submarine fleet
#define IDD_SHIP_ATK 805          // a task force's stance and target
#define IDD_SHIP_CARRY_LIST 806   // carried-aircraft list
#define IDD_COM53 807             // landing: the ships
#define IDD_COM52 808             // landing: the types on one ship
#define IDD_COM60 809             // carrier aircraft setting
#define IDD_COM07 810             // aircrew transport
#define IDD_COMNEW1 811           // aircraft deletion

// The base dialog's tabs, command buttons and base-list button; the
// aircraft page's reorder switch; the ship page's view buttons, scroll bar
// and hidden focus button.
#define IDC_BASE_TAB1 1019
#define IDC_BASE_CMD1 1023
#define IDC_BASE_LIST 1137
#define IDC_BASE_REORDER 1112
#define IDC_BASE_VIEW1 1135
#define IDC_BASE_SCROLL 1170
#define IDC_BASE_FOCUS 1143
// The target dialogs' texts and radio buttons (base target 1024-1028, ship
// target 1024-1030, stance 1039-1041, stance target 1042-1043, group boxes
// 1044-1045).
#define IDC_TGT_TEXT1 1031
#define IDC_TGT_TEXT2 1032
#define IDC_TGT_RADIO1 1024
#define IDC_ATK_STANCE1 1039
#define IDC_ATK_TARGET1 1042
#define IDC_ATK_GROUP1 1044
#define IDC_ATK_GROUP2 1045
// Landing: end, (removed), land on the origin ships; the two scroll bars.
#define IDC_LAND_END 1105
#define IDC_LAND_AUTO 1106
#define IDC_LAND_ORIGIN 1107
#define IDC_LAND_SCROLL1 1170
#define IDC_LAND_SCROLL2 1171
// The carrier aircraft setting's two pane scroll bars.
#define IDC_COM60_SCROLL1 1001
#define IDC_COM60_SCROLL2 1002
// The decide button of the aircrew transport and of the type deletion.
#define IDC_BASE_DECIDE 1105
