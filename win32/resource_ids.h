// win32/resource_ids.h -- the identifiers of the window's resources and controls, for the
// resource script and the code alike (plain defines: windres reads this file too).
#pragma once

#define OSTREL_IDD_TFORM1 100
#define OSTREL_IDI_PROGRAM 101

#define OSTREL_IDC_LABEL1 1001
#define OSTREL_IDC_COMBOBOX1 1002
#define OSTREL_IDC_BITBTN5 1003
#define OSTREL_IDC_LABEL2 1004
#define OSTREL_IDC_COMBOBOX2 1005
#define OSTREL_IDC_BITBTN6 1006
#define OSTREL_IDC_LABEL5 1007
#define OSTREL_IDC_LABEL4 1008
#define OSTREL_IDC_CANCELBTN 1009
#define OSTREL_IDC_BITBTN3 1010
#define OSTREL_IDC_BITBTN2 1012
/* Start is the default button (IDOK: Enter), Exit the cancel button (IDCANCEL: Esc). */
#define OSTREL_IDC_BITBTN4 1
#define OSTREL_IDC_BITBTN1 2
