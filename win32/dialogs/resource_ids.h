// win32/dialogs/resource_ids.h -- the numbers of the dialogs' templates and controls, for
// dialogs.rc and the code. They take 2300 to 2799, clear of the main window's.
#pragma once

// TForm2, the about box.
#define IDD_FORM2 2300
#define IDC_FORM2_BEVEL1 2301
#define IDC_FORM2_IMAGE1 2302
#define IDC_FORM2_LABEL1 2303
#define IDC_FORM2_LABEL2 2304
#define IDC_FORM2_LABEL3 2305
#define IDC_FORM2_LABEL4 2306

// The pages of THedderSakujoForm, in page order, and its preset panel.
#define IDD_PAGES 2310
#define IDD_PAGE_HEADERS 2310
#define IDD_PAGE_XHEADERS 2311
#define IDD_PAGE_NOTES 2312
#define IDD_PAGE_PATTERN 2313
#define IDD_PAGE_OTHER 2314
#define IDD_PAGE_EXTENSION 2315
#define IDD_PRESET_PANEL 2316

// The labels of the pages.
#define IDC_PAGE_LABEL 2400
#define IDC_FURTHER_NAMES_LABEL 2401
#define IDC_SEPARATOR_LABEL 2402
#define IDC_SEPARATOR_NOTE 2403
// The text fields, in the order of their table: Edit1 to Edit7, SoundEdit.
#define IDC_TEXT_FIELDS 2410
#define IDC_EDIT6 2415
#define IDC_EDIT7 2416
#define IDC_SOUNDEDIT 2417
// SpinEdit1 to SpinEdit4, and the arrows beside each.
#define IDC_SPIN_EDITS 2420
#define IDC_SPIN_ARROWS 2424
// The radio groups: the box, then its items from 1 on.
#define IDC_RG1 2430
#define IDC_RG2 2440
#define IDC_RG3 2450
#define IDC_SPEEDBUTTON1 2460
// The check boxes, in the order of their tables.
#define IDC_HEADER_SWITCHES 2500
#define IDC_OTHER_SWITCHES 2600
#define IDC_EXTENSION_SWITCHES 2610
// The preset panel.
#define IDC_LABEL8 2700
#define IDC_COMBOBOX1 2701
#define IDC_SPEEDBUTTON3 2702
#define IDC_SPEEDBUTTON2 2703
