<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>ostrel</name>
    <message>
        <source>作業対象ファイル</source>
        <translation>Input file</translation>
    </message>
    <message>
        <source>出力ファイル</source>
        <translation>Output file</translation>
    </message>
    <message>
        <source>テキストファイル(*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>ログファイル(*.log)</source>
        <translation>Log files (*.log)</translation>
    </message>
    <message>
        <source>メールボックスファイル(*.mbx)</source>
        <translation>Mailbox files (*.mbx)</translation>
    </message>
    <message>
        <source>すべて(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>ファイル 
%1 を開けませんでした。
このファイルを開くプログラムがありません。</source>
        <translation>The file 
%1 could not be opened.
No program to open this file is installed.</translation>
    </message>
    <message>
        <source>ヘルプファイルが見つかりません。</source>
        <translation>The help file cannot be found.</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>ヘッダ</source>
        <translation>Headers</translation>
    </message>
    <message>
        <source>X系ヘッダ</source>
        <translation>X- headers</translation>
    </message>
    <message>
        <source>処理パターン</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>チェックを入れたヘッダだけ残ります</source>
        <translation>Only the ticked headers are kept</translation>
    </message>
    <message>
        <source>上記以外で保存するX系</source>
        <translation>Further headers to keep</translation>
    </message>
    <message>
        <source>ファイル/フォルダ</source>
        <translation>File/folder</translation>
    </message>
    <message>
        <source>１ファイル→１ファイル</source>
        <translation>1 file → 1 file</translation>
    </message>
    <message>
        <source>フォルダ → フォルダ : 拡張子指定可</source>
        <translation>Folder → folder : extension may be given</translation>
    </message>
    <message>
        <source>フォルダ → ファイル : 拡張子指定可</source>
        <translation>Folder → file : extension may be given</translation>
    </message>
    <message>
        <source>フォルダ処理範囲</source>
        <translation>Files of the folder</translation>
    </message>
    <message>
        <source>全ファイル</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>              通目から              通目まで</source>
        <translation>From               to               </translation>
    </message>
    <message>
        <source>最初の               通</source>
        <translation>First               files</translation>
    </message>
    <message>
        <source>最後の               通</source>
        <translation>Last               files</translation>
    </message>
    <message>
        <source>メールとメールとのセパレータ</source>
        <translation>Separator line between mails</translation>
    </message>
    <message>
        <source>(１ファイル中に複数メールがあるときに指定)</source>
        <translation>(give it when a file holds several mails)</translation>
    </message>
    <message>
        <source>処理完了時に音を鳴らす</source>
        <translation>Play a sound when a run has completed</translation>
    </message>
    <message>
        <source>セパレータを利用して本文とヘッダを判別(チェックを推奨)</source>
        <translation>Tell bodies from headers by the separator (recommended)</translation>
    </message>
    <message>
        <source>処理後にファイル/フォルダを開く</source>
        <translation>Open the file/folder after the run</translation>
    </message>
    <message>
        <source>MIMEエンコードされた文字列をSJISに変換</source>
        <translation>Convert MIME encoded words to SJIS</translation>
    </message>
    <message>
        <source>JIS → SJIS 変換</source>
        <translation>JIS → SJIS conversion</translation>
    </message>
    <message>
        <source>参照(&amp;R)</source>
        <translation>B&amp;rowse</translation>
    </message>
    <message>
        <source>英数字で30文字までの名前が付けられます</source>
        <translation>A name of up to 30 letters and digits</translation>
    </message>
    <message>
        <source>追加/変更(&amp;A)</source>
        <translation>&amp;Add/Change</translation>
    </message>
    <message>
        <source>追加 または OK ボタンを押すと設定を記憶します</source>
        <translation>Add or OK stores the settings</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>処理対象ファイル名を指定して下さい</source>
        <translation>Give the name of the file to process</translation>
    </message>
    <message>
        <source>保存先ファイル名を指定して下さい</source>
        <translation>Give the name of the output file</translation>
    </message>
    <message>
        <source>処理対象フォルダ名を指定して下さい</source>
        <translation>Give the name of the folder to process</translation>
    </message>
    <message>
        <source>保存先フォルダ名を指定して下さい</source>
        <translation>Give the name of the output folder</translation>
    </message>
    <message>
        <source>完了しました</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>指定されたファイル 
%1は存在しません。
正しいファイルを指定して下さい。

(存在しないファイルを指定していませんか？
 ファイル処理モードでフォルダを指定していませんか？)</source>
        <translation>The file 
%1 does not exist.
Give a file that exists.

(Is the name misspelt?
 Is it a folder, while the pattern is file to file?)</translation>
    </message>
    <message>
        <source>指定されたフォルダ 
%1は存在しません。
正しいフォルダを指定して下さい。</source>
        <translation>The folder 
%1 does not exist.
Give a folder that exists.</translation>
    </message>
    <message>
        <source>保存先ファイル 
%1 は既に存在します。
保存先ファイルの最後に追加しますか？</source>
        <translation>The output file 
%1 exists already.
Add to the end of it?</translation>
    </message>
    <message>
        <source>保存先ファイル
%1
は既に存在します。
処理を中止します</source>
        <translation>The output file
%1
exists already.
The run stops here.</translation>
    </message>
    <message>
        <source>処理パターンの設定が正しくありません (FileFol=%1)
設定画面で処理パターンを選んで下さい</source>
        <translation>The processing pattern is not valid (FileFol=%1)
Choose a pattern in the Settings</translation>
    </message>
    <message>
        <source>処理範囲の設定が正しくありません (HANNI=%1)
設定画面で処理範囲を選んで下さい</source>
        <translation>The range of files is not valid (HANNI=%1)
Choose a range in the Settings</translation>
    </message>
    <message>
        <source>処理中に処理パターンが変更されたため、処理を中止しました</source>
        <translation>The processing pattern was changed during the run: the run has stopped</translation>
    </message>
    <message>
        <source>中断しました</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>バックアップを作成できないため、入力ファイルを上書きしません</source>
        <translation>The input file is not overwritten, since its backup cannot be made</translation>
    </message>
    <message>
        <source>出力ファイルのフォルダが指定されていません</source>
        <translation>The output file names no folder</translation>
    </message>
    <message>
        <source>バックアップ先に同じ名前のファイルがあります: %1</source>
        <translation>A file of the same name is in the backup folder: %1</translation>
    </message>
    <message>
        <source>フォルダを含めて指定してください</source>
        <translation>Give the path with its folder</translation>
    </message>
    <message>
        <source>ファイルを開けません</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>ファイルを読み込めません</source>
        <translation>Cannot read the file</translation>
    </message>
    <message>
        <source>ファイルを書き込めません</source>
        <translation>Cannot write the file</translation>
    </message>
    <message>
        <source>ファイルを移動できません</source>
        <translation>Cannot move the file</translation>
    </message>
    <message>
        <source>フォルダを作成できません</source>
        <translation>Cannot create the folder</translation>
    </message>
    <message>
        <source>フォルダを読み込めません</source>
        <translation>Cannot read the folder</translation>
    </message>
    <message>
        <source>設定データベースを開けません</source>
        <translation>Cannot open the settings database</translation>
    </message>
    <message>
        <source>設定データベースを読み込めません</source>
        <translation>Cannot read the settings database</translation>
    </message>
    <message>
        <source>設定データベースに書き込めません</source>
        <translation>Cannot write to the settings database</translation>
    </message>
    <message>
        <source>%1 はテキストの値ではありません (%2)</source>
        <translation>%1 is not a text value (%2)</translation>
    </message>
    <message>
        <source>数値の指定が間違っています</source>
        <translation>The numbers are not valid</translation>
    </message>
    <message>
        <source>1以上の数字を指定して下さい</source>
        <translation>Give a number of 1 or more</translation>
    </message>
    <message>
        <source>１以上の数字を指定して下さい</source>
        <translation>Give a number of 1 or more</translation>
    </message>
    <message>
        <source>メールセパレータを設定して下さい</source>
        <translation>Give the separator line</translation>
    </message>
    <message>
        <source>「%1」は設定の名前に使えません。英数字で30文字までの名前を付けて下さい</source>
        <translation>&quot;%1&quot; cannot name settings. Give a name of up to 30 letters and digits</translation>
    </message>
    <message>
        <source>名称をつけて下さい</source>
        <translation>Give a name</translation>
    </message>
    <message>
        <source>「%1」はShift_JISで表せないため使えません</source>
        <translation>&quot;%1&quot; cannot be used: Shift_JIS cannot hold it</translation>
    </message>
    <message>
        <source>作業フォルダを取得できません</source>
        <translation>Cannot find the working folder</translation>
    </message>
    <message>
        <source>-&gt; はい (--append)</source>
        <translation>-&gt; yes (--append)</translation>
    </message>
    <message>
        <source>-&gt; いいえ (追加するには --append)</source>
        <translation>-&gt; no (--append adds)</translation>
    </message>
    <message>
        <source>拡張</source>
        <translation>Extensions</translation>
    </message>
    <message>
        <source>改行</source>
        <translation>Line ends</translation>
    </message>
    <message>
        <source>CR または CR LF (LF は行の一部)</source>
        <translation>CR or CR LF (LF is part of the line)</translation>
    </message>
    <message>
        <source>ファイルごとに判定 (最初の改行が LF なら LF)</source>
        <translation>Per file (LF where the first line end is LF)</translation>
    </message>
    <message>
        <source>すべて LF</source>
        <translation>LF everywhere</translation>
    </message>
    <message>
        <source>ヘッダは最初の空行で終わる (RFC 5322)</source>
        <translation>A header ends at its first empty line (RFC 5322)</translation>
    </message>
    <message>
        <source>mbox の &quot;From &quot; 行でメールを区切る</source>
        <translation>mbox &quot;From &quot; lines separate the mails</translation>
    </message>
    <message>
        <source>すべての文字コードの MIME エンコード (B/Q) を変換</source>
        <translation>Convert MIME encoded words of every charset (B/Q)</translation>
    </message>
    <message>
        <source>入力ファイルは元の名前に戻しました: %1</source>
        <translation>The input file has its own name again: %1</translation>
    </message>
    <message>
        <source>入力ファイルはバックアップの名前のままです: %1</source>
        <translation>The input file keeps the name of its backup: %1</translation>
    </message>
    <message>
        <source>標準入力を読み込めません</source>
        <translation>Cannot read standard input</translation>
    </message>
    <message>
        <source>標準出力に書き込めません</source>
        <translation>Cannot write to standard output</translation>
    </message>
    <message>
        <source>通常のファイルではないため、置き換えません</source>
        <translation>It is not a regular file, so it is not replaced</translation>
    </message>
    <message>
        <source>警告: HonbunFLAG が 1 で HonbunSep が空のため、本文の行は保護されません（--set HonbunSep=区切り行 で指定してください）</source>
        <translation>Warning: HonbunFLAG is 1 and HonbunSep is empty, so body lines are not protected (give the separator line with --set HonbunSep=LINE)</translation>
    </message>
    <message>
        <source>メモリが足りないため、処理を中止しました</source>
        <translation>Stopped: there is not enough memory</translation>
    </message>
    <message>
        <source>処理を中止しました: %1</source>
        <translation>Stopped: %1</translation>
    </message>
    <message>
        <source>読み込めた部分までを出力ファイルに書き込みました</source>
        <translation>What could be read has been written to the output file</translation>
    </message>
    <message>
        <source>指定したヘッダ以外をすべて削除</source>
        <translation>Remove every header not asked for</translation>
    </message>
    <message>
        <source>変換結果を UTF-8 で出力</source>
        <translation>Write the conversions in UTF-8</translation>
    </message>
    <message>
        <source>1 ファイルに 1 メール (.eml, Maildir)</source>
        <translation>One mail per file (.eml, Maildir)</translation>
    </message>
    <message>
        <source>警告: セパレータが空のため、本文の行は保護されません（設定の「その他」でメールセパレータを指定してください）</source>
        <translation>Warning: the separator is empty, so body lines are not protected (give the mail separator on the page &quot;Other&quot; of the settings)</translation>
    </message>
    <message>
        <source>フォルダ %1 には %2 に合うファイルがありません</source>
        <translation>The folder %1 holds no file that matches %2</translation>
    </message>
</context>
</TS>
