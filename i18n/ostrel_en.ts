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
        <source>入力ファイルは元の名前のままです: %1</source>
        <translation>The input file keeps its own name: %1</translation>
    </message>
    <message>
        <source>入力ファイルのバックアップ: %1</source>
        <translation>The backup of the input file: %1</translation>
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
        <source>処理中に他の処理が同じ名前のファイルを作成したため、置き換えません</source>
        <translation>Another run made a file of this name meanwhile; it is not replaced</translation>
    </message>
    <message>
        <source>保存先ファイル %1 は処理中に他の処理が作成しました</source>
        <translation>The output file %1 was made by another run meanwhile</translation>
    </message>
    <message>
        <source>他の処理がこのファイルに追加しています</source>
        <translation>Another run is adding to this file</translation>
    </message>
    <message>
        <source>読み込めなかったため、出力ファイルには何も書き込んでいません</source>
        <translation>Since the input could not be read, nothing has been written to the output file</translation>
    </message>
    <message>
        <source>処理中です。処理を中止して終了しますか？</source>
        <translation>A run is in progress. Stop it and exit?</translation>
    </message>
    <message>
        <source>ウィンドウを作成できません</source>
        <translation>Cannot create the window</translation>
    </message>
    <message>
        <source>フォルダーの参照</source>
        <translation>Browse for Folder</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>処理するファイルのあるフォルダを選んでください。</source>
        <translation>Choose the folder of the files to process.</translation>
    </message>
    <message>
        <source>出力先のフォルダを選んでください。</source>
        <translation>Choose the folder to write to.</translation>
    </message>
    <message>
        <source>%1 %2: NAME=VALUE の形で指定してください</source>
        <translation>%1 %2: expected NAME=VALUE</translation>
    </message>
    <message>
        <source>%1: 「%2」という設定はありません</source>
        <translation>%1: no setting is named "%2"</translation>
    </message>
    <message>
        <source>%1: スイッチの値は 0 か 1 です</source>
        <translation>%1: a switch takes 0 or 1</translation>
    </message>
    <message>
        <source>%1: 数値の値は -2147483648 から 2147483647 までの10進数です</source>
        <translation>%1: a number takes a decimal value from -2147483648 to 2147483647</translation>
    </message>
    <message>
        <source>%1: %2 の値は %3 から %4 までです</source>
        <translation>%1: %2 takes %3 to %4</translation>
    </message>
    <message>
        <source>--jobs %1: スレッドの数は 1 から %2 までの10進数です</source>
        <translation>--jobs %1: expected a number of threads from 1 to %2, in decimal</translation>
    </message>
    <message>
        <source>%1: 「%2」はShift_JISで表せません (--set-bytes を使ってください)</source>
        <translation>%1: "%2" cannot be written in Shift_JIS (use --set-bytes)</translation>
    </message>
    <message>
        <source>%1: バイト列を指定できるのはテキストの設定だけです</source>
        <translation>%1: only a text setting takes bytes</translation>
    </message>
    <message>
        <source>%1: 16進数2桁の組で指定してください</source>
        <translation>%1: expected pairs of hex digits</translation>
    </message>
    <message>
        <source>--pattern %1: file、folder、folder-to-file のどれかを指定してください</source>
        <translation>--pattern %1: expected file, folder or folder-to-file</translation>
    </message>
    <message>
        <source>%1 には引数が必要です</source>
        <translation>%1 needs an argument</translation>
    </message>
    <message>
        <source>--preset %1: プリセット名は30文字までの英数字です</source>
        <translation>--preset %1: a preset name is at most 30 ASCII letters and digits</translation>
    </message>
    <message>
        <source>%1 というオプションはありません</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>--preset と --defaults は一緒に指定できません</source>
        <translation>--preset and --defaults exclude each other</translation>
    </message>
    <message>
        <source>--show には INPUT も OUTPUT も指定できません</source>
        <translation>--show takes no INPUT or OUTPUT</translation>
    </message>
    <message>
        <source>INPUT と OUTPUT を指定してください</source>
        <translation>expected INPUT and OUTPUT</translation>
    </message>
    <message>
        <source>--append は INPUT や OUTPUT の - と一緒に指定できません</source>
        <translation>--append does not go with - as INPUT or OUTPUT</translation>
    </message>
    <message>
        <source>設定 (NAME は大文字小文字を問いません):</source>
        <translation>settings (NAME in any case):</translation>
    </message>
    <message>
        <source>INPUT や OUTPUT の - はファイルのパターン (--pattern file) でだけ使えます</source>
        <translation>- as INPUT or OUTPUT works with the file pattern only (--pattern file)</translation>
    </message>
    <message>
        <source>--preset %1: そのプリセットはありません。プリセットは %2 です</source>
        <translation>--preset %1: no such preset; the presets are: %2</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 (--help を参照してください)</source>
        <translation>%1 (see --help)</translation>
    </message>
    <message>
        <source>使い方: ostrel-cli [--pattern file|folder|folder-to-file] [--preset NAME | --defaults]
                   [--mbox | --eml] [--set NAME=VALUE]... [--set-bytes NAME=HEX]...
                   [--append] [--progress] [--jobs N] INPUT OUTPUT
        ostrel-cli [--preset NAME | --defaults] [--set NAME=VALUE]... --show
        ostrel-cli --list-presets | --help | --version
</source>
        <translation>usage: ostrel-cli [--pattern file|folder|folder-to-file] [--preset NAME | --defaults]
                  [--mbox | --eml] [--set NAME=VALUE]... [--set-bytes NAME=HEX]...
                  [--append] [--progress] [--jobs N] INPUT OUTPUT
       ostrel-cli [--preset NAME | --defaults] [--set NAME=VALUE]... --show
       ostrel-cli --list-presets | --help | --version
</translation>
    </message>
    <message>
        <source>オプション:
  --pattern P            処理パターン (FileFol): file、folder、folder-to-file
  --preset NAME          今のプリセットでなく、そのプリセットの設定から始める
  --defaults             組み込みの設定から始める
  --mbox                 mbox のメール: LINEEND=1、BODYATEMPTY=1、MBOXFROM=1
  --eml                  1 ファイルに 1 メール (.eml、Maildir): LINEEND=1、BODYATEMPTY=1、
                         ONEMAIL=1
  --set NAME=VALUE       設定を変える: スイッチは 0 か 1、数値は10進数、テキストは UTF-8
  --set-bytes NAME=HEX   テキストの設定を16進数2桁の組で与えたバイト列にする
  --append               既にある出力ファイルに追加する (ないと処理を中止する)
  --progress             ファイルと行の数を標準エラー出力に表示する
  --jobs N               ファイルの行を N 個のスレッドで処理する (1 から 64。出力はどの N でも
                         同じ。既定はプロセッサの数で、最大 4)
  --show                 処理に使う設定を NAME=VALUE で表示して終わる
                         (テキストの CR、LF、NUL と変換できないバイトは \xNN)
  --list-presets         保存されたプリセットの名前を1行に1つずつ表示して終わる
  --help                 このヘルプを表示して終わる
  --version              バージョンを表示して終わる
INPUT と OUTPUT の - は標準入力と標準出力 (ファイルのパターンで、--append なし)。
</source>
        <translation>options:
  --pattern P            the processing pattern (FileFol): file, folder or folder-to-file
  --preset NAME          start from the settings of that preset, not the current one
  --defaults             start from the built-in settings
  --mbox                 mail of an mbox: LINEEND=1, BODYATEMPTY=1, MBOXFROM=1
  --eml                  one mail per file (.eml, Maildir): LINEEND=1, BODYATEMPTY=1,
                         ONEMAIL=1
  --set NAME=VALUE       set a setting: switch 0 or 1, number in decimal, text in UTF-8
  --set-bytes NAME=HEX   set a text setting to the bytes given as hex pairs
  --append               add to an output file that exists already (else the run stops)
  --progress             show the file and line counters on standard error
  --jobs N               filter a file's lines with N threads (1 to 64; the output is the
                         same for every N; default: the processors, at most 4)
  --show                 print the settings a run would use, as NAME=VALUE, and exit
                         (in texts, CR, LF, NUL and bytes that do not convert as \xNN)
  --list-presets         print the names of the stored presets, one a line, and exit
  --help                 print this help and exit
  --version              print the version and exit
INPUT and OUTPUT - are standard input and output (file pattern, no --append).
</translation>
    </message>
    <message>
        <source>Approved-By: 行を残す</source>
        <translation>keep Approved-By: lines</translation>
    </message>
    <message>
        <source>Received: 行を残す</source>
        <translation>keep Received: lines</translation>
    </message>
    <message>
        <source>Bcc: 行を残す</source>
        <translation>keep Bcc: lines</translation>
    </message>
    <message>
        <source>Cc: 行を残す</source>
        <translation>keep Cc: lines</translation>
    </message>
    <message>
        <source>charset が ISO-2022-JP の Content-Type: 行を残す</source>
        <translation>keep Content-Type: lines whose charset is ISO-2022-JP</translation>
    </message>
    <message>
        <source>charset がほかのもの、またはない Content-Type: 行を残す</source>
        <translation>keep Content-Type: lines with another charset or none</translation>
    </message>
    <message>
        <source>Date: 行を残す</source>
        <translation>keep Date: lines</translation>
    </message>
    <message>
        <source>Encoding: 行を残す</source>
        <translation>keep Encoding: lines</translation>
    </message>
    <message>
        <source>Errors-To: 行を残す</source>
        <translation>keep Errors-To: lines</translation>
    </message>
    <message>
        <source>From: 行を残す</source>
        <translation>keep From: lines</translation>
    </message>
    <message>
        <source>In-Reply-To: 行を残す</source>
        <translation>keep In-Reply-To: lines</translation>
    </message>
    <message>
        <source>Lines: 行を残す</source>
        <translation>keep Lines: lines</translation>
    </message>
    <message>
        <source>Message-ID: 行を残す</source>
        <translation>keep Message-ID: lines</translation>
    </message>
    <message>
        <source>Content-Transfer-Encoding: 行を残す</source>
        <translation>keep Content-Transfer-Encoding: lines</translation>
    </message>
    <message>
        <source>Content-Description: 行を残す</source>
        <translation>keep Content-Description: lines</translation>
    </message>
    <message>
        <source>MIME-Version: 行を残す</source>
        <translation>keep MIME-Version: lines</translation>
    </message>
    <message>
        <source>Organization: 行を残す</source>
        <translation>keep Organization: lines</translation>
    </message>
    <message>
        <source>Posted: 行を残す</source>
        <translation>keep Posted: lines</translation>
    </message>
    <message>
        <source>Precedence: 行を残す</source>
        <translation>keep Precedence: lines</translation>
    </message>
    <message>
        <source>References: 行を残す</source>
        <translation>keep References: lines</translation>
    </message>
    <message>
        <source>Reply-To: 行を残す</source>
        <translation>keep Reply-To: lines</translation>
    </message>
    <message>
        <source>Return-Path: 行を残す</source>
        <translation>keep Return-Path: lines</translation>
    </message>
    <message>
        <source>Subject: 行を残す</source>
        <translation>keep Subject: lines</translation>
    </message>
    <message>
        <source>Sender: 行を残す</source>
        <translation>keep Sender: lines</translation>
    </message>
    <message>
        <source>To: 行を残す</source>
        <translation>keep To: lines</translation>
    </message>
    <message>
        <source>Resent-Date: 行を残す</source>
        <translation>keep Resent-Date: lines</translation>
    </message>
    <message>
        <source>Resent-From: 行を残す</source>
        <translation>keep Resent-From: lines</translation>
    </message>
    <message>
        <source>Resent-To: 行を残す</source>
        <translation>keep Resent-To: lines</translation>
    </message>
    <message>
        <source>Resent-Message-ID: 行を残す</source>
        <translation>keep Resent-Message-ID: lines</translation>
    </message>
    <message>
        <source>X-Authentication-Warning: 行を残す</source>
        <translation>keep X-Authentication-Warning: lines</translation>
    </message>
    <message>
        <source>X-My-Real-Login-Name: 行を残す</source>
        <translation>keep X-My-Real-Login-Name: lines</translation>
    </message>
    <message>
        <source>X-Mail-Count: 行を残す</source>
        <translation>keep X-Mail-Count: lines</translation>
    </message>
    <message>
        <source>X-ML-Count: 行を残す</source>
        <translation>keep X-ML-Count: lines</translation>
    </message>
    <message>
        <source>X-Mailer: 行を残す</source>
        <translation>keep X-Mailer: lines</translation>
    </message>
    <message>
        <source>X-ML-Info: 行を残す</source>
        <translation>keep X-ML-Info: lines</translation>
    </message>
    <message>
        <source>X-ML-Name: 行を残す</source>
        <translation>keep X-ML-Name: lines</translation>
    </message>
    <message>
        <source>X-MLServer: 行を残す</source>
        <translation>keep X-MLServer: lines</translation>
    </message>
    <message>
        <source>X-MSMail-Priority: 行を残す</source>
        <translation>keep X-MSMail-Priority: lines</translation>
    </message>
    <message>
        <source>X-Priority: 行を残す</source>
        <translation>keep X-Priority: lines</translation>
    </message>
    <message>
        <source>X-Sender: 行を残す</source>
        <translation>keep X-Sender: lines</translation>
    </message>
    <message>
        <source>X-Sequence: 行を残す</source>
        <translation>keep X-Sequence: lines</translation>
    </message>
    <message>
        <source>X-Status: 行を残す</source>
        <translation>keep X-Status: lines</translation>
    </message>
    <message>
        <source>X-UIDL: 行を残す</source>
        <translation>keep X-UIDL: lines</translation>
    </message>
    <message>
        <source>Path: 行を残す</source>
        <translation>keep Path: lines</translation>
    </message>
    <message>
        <source>Newsgroups: 行を残す</source>
        <translation>keep Newsgroups: lines</translation>
    </message>
    <message>
        <source>NNTP-Posting-Host: 行を残す</source>
        <translation>keep NNTP-Posting-Host: lines</translation>
    </message>
    <message>
        <source>Followup-To: 行を残す</source>
        <translation>keep Followup-To: lines</translation>
    </message>
    <message>
        <source>Distribution: 行を残す</source>
        <translation>keep Distribution: lines</translation>
    </message>
    <message>
        <source>Xref: 行を残す</source>
        <translation>keep Xref: lines</translation>
    </message>
    <message>
        <source>X-Newsreader: 行を残す</source>
        <translation>keep X-Newsreader: lines</translation>
    </message>
    <message>
        <source>Lotus Notes の $AdditionalHeaders 行を残す</source>
        <translation>keep Lotus Notes $AdditionalHeaders lines</translation>
    </message>
    <message>
        <source>Lotus Notes の SMTPOriginator 行を残す</source>
        <translation>keep Lotus Notes SMTPOriginator lines</translation>
    </message>
    <message>
        <source>Lotus Notes の PostedDate 行を残す</source>
        <translation>keep Lotus Notes PostedDate lines</translation>
    </message>
    <message>
        <source>Lotus Notes の SendTo 行を残す</source>
        <translation>keep Lotus Notes SendTo lines</translation>
    </message>
    <message>
        <source>Lotus Notes の ReplyTo 行を残す</source>
        <translation>keep Lotus Notes ReplyTo lines</translation>
    </message>
    <message>
        <source>Lotus Notes の $MessageStorage 行を残す</source>
        <translation>keep Lotus Notes $MessageStorage lines</translation>
    </message>
    <message>
        <source>Lotus Notes の RouteServers 行を残す</source>
        <translation>keep Lotus Notes RouteServers lines</translation>
    </message>
    <message>
        <source>Lotus Notes の RouteTimes 行を残す</source>
        <translation>keep Lotus Notes RouteTimes lines</translation>
    </message>
    <message>
        <source>Lotus Notes の $Orig 行を残す</source>
        <translation>keep Lotus Notes $Orig lines</translation>
    </message>
    <message>
        <source>Lotus Notes の $UpdatedBy 行を残す</source>
        <translation>keep Lotus Notes $UpdatedBy lines</translation>
    </message>
    <message>
        <source>Lotus Notes の DeliveredDate 行を残す</source>
        <translation>keep Lotus Notes DeliveredDate lines</translation>
    </message>
    <message>
        <source>Lotus Notes の Categories 行を残す</source>
        <translation>keep Lotus Notes Categories lines</translation>
    </message>
    <message>
        <source>Lotus Notes の $Revisions 行を残す</source>
        <translation>keep Lotus Notes $Revisions lines</translation>
    </message>
    <message>
        <source>Lotus Notes の BlindCopyTo 行を残す</source>
        <translation>keep Lotus Notes BlindCopyTo lines</translation>
    </message>
    <message>
        <source>区切り行 HonbunSep で本文とヘッダを判別する</source>
        <translation>tell mail bodies from headers by the separator line HonbunSep</translation>
    </message>
    <message>
        <source>処理が終わったら結果を開く</source>
        <translation>open the result when a run has completed</translation>
    </message>
    <message>
        <source>ほかに残すヘッダの名前 (コロンなし)</source>
        <translation>a further header name to keep, without its colon</translation>
    </message>
    <message>
        <source>フォルダ処理で読むファイルの拡張子 (ドットなし。空ならすべてのファイル)</source>
        <translation>extension of a folder run's input files, without the dot (empty: every file)</translation>
    </message>
    <message>
        <source>処理パターン: 0 ファイル→ファイル、1 フォルダ→フォルダ、2 フォルダ→ファイル</source>
        <translation>processing pattern: 0 file to file, 1 folder to folder, 2 folder to file</translation>
    </message>
    <message>
        <source>フォルダ処理の範囲: 0 全ファイル、1 SE1 通目から SE2 通目まで、2 最初の SE3 通、3 最後の SE4 通</source>
        <translation>files of a folder run: 0 all, 1 from SE1 to SE2, 2 the first SE3, 3 the last SE4</translation>
    </message>
    <message>
        <source>範囲「SE1 通目から SE2 通目まで」の最初のファイル (1 から数える)</source>
        <translation>first file of the range 'from SE1 to SE2' (counted from 1)</translation>
    </message>
    <message>
        <source>範囲「SE1 通目から SE2 通目まで」の最後のファイル</source>
        <translation>last file of the range 'from SE1 to SE2'</translation>
    </message>
    <message>
        <source>「最初の SE3 通」のファイル数</source>
        <translation>how many files 'the first SE3' takes</translation>
    </message>
    <message>
        <source>「最後の SE4 通」のファイル数</source>
        <translation>how many files 'the last SE4' takes</translation>
    </message>
    <message>
        <source>処理が終わったときに鳴らす音のファイル</source>
        <translation>the sound file played when a run has completed</translation>
    </message>
    <message>
        <source>処理が終わったら SoundEdit を鳴らす</source>
        <translation>play SoundEdit when a run has completed</translation>
    </message>
    <message>
        <source>ISO-2022-JP の Base64 エンコード (=?ISO-2022-JP?B?...?=) を Shift_JIS に変換する</source>
        <translation>decode ISO-2022-JP Base64 encoded words (=?ISO-2022-JP?B?...?=) to Shift_JIS</translation>
    </message>
    <message>
        <source>JIS と EUC-JP の行を処理の前に Shift_JIS に変換する</source>
        <translation>convert JIS and EUC-JP lines to Shift_JIS before filtering</translation>
    </message>
    <message>
        <source>メールとメールとを区切る行</source>
        <translation>the separator line that divides one mail from the next</translation>
    </message>
    <message>
        <source>改行: 0 CR または CR LF、1 最初の改行が LF のファイルは LF、2 すべて LF</source>
        <translation>line ends: 0 CR or CR LF, 1 LF for a file whose first line end is LF, 2 LF for every file</translation>
    </message>
    <message>
        <source>メールのヘッダは最初の空行でだけ終わる</source>
        <translation>a mail's header ends only at its first empty line</translation>
    </message>
    <message>
        <source>ファイルの最初か空行の後の "From " 行でメールを区切り (mbox)、その行は残す</source>
        <translation>a "From " line first in a file or after an empty line separates mails (mbox), kept</translation>
    </message>
    <message>
        <source>MIME_DECODE のとき: すべての文字コードの B と Q のエンコードを Shift_JIS に変換する</source>
        <translation>with MIME_DECODE: decode encoded words of any charset, B or Q, into Shift_JIS</translation>
    </message>
    <message>
        <source>どのスイッチもほかに残す名前も残さないヘッダ行を継続行ごと削除する (BODYATEMPTY=1、または HonbunFLAG=1 とセパレータが要る)</source>
        <translation>drop every header line that no switch and no further name keeps (needs BODYATEMPTY=1, or HonbunFLAG=1 with a separator)</translation>
    </message>
    <message>
        <source>変換 (JisSjis、MIME_DECODE) は UTF-8 で書く。正しい UTF-8 の行はそのまま残す</source>
        <translation>the conversions (JisSjis, MIME_DECODE) write UTF-8; a valid UTF-8 line stays as it is</translation>
    </message>
    <message>
        <source>1 ファイルに 1 メール: 本文はファイルの終わりまで続き、セパレータは探さない</source>
        <translation>each file holds one mail: its body runs to the end of the file, no separator looked for</translation>
    </message>
    <message>
        <source>Status: 行を残す (保存されない)</source>
        <translation>keep Status: lines (not stored)</translation>
    </message>
    <message>
        <source>charset が US-ASCII の Content-Type: 行を残す (保存されない)</source>
        <translation>keep Content-Type: lines whose charset is US-ASCII (not stored)</translation>
    </message>
    <message>
        <source>パスを使えません</source>
        <translation>The path cannot be used</translation>
    </message>
    <message>
        <source>フォルダのため、置き換えません</source>
        <translation>It is a folder, so it is not replaced</translation>
    </message>
    <message>
        <source>ほかのプログラムがこのファイルを開いているか、書き込みが許されていないため、置き換えられません</source>
        <translation>It cannot be replaced: another program has the file open, or writing to it is not allowed</translation>
    </message>
    <message>
        <source>レジストリを開けません</source>
        <translation>Cannot open the registry</translation>
    </message>
    <message>
        <source>レジストリを読み込めません</source>
        <translation>Cannot read the registry</translation>
    </message>
    <message>
        <source>レジストリに書き込めません</source>
        <translation>Cannot write to the registry</translation>
    </message>
    <message>
        <source>Shift_JIS の文字にならないバイトがあります</source>
        <translation>It holds bytes that are no Shift_JIS character</translation>
    </message>
    <message>
        <source>Shift_JIS にない文字があります: %1</source>
        <translation>It holds a character that Shift_JIS does not have: %1</translation>
    </message>
    <message>
        <source>前回の保存が途中で終わったため、この設定は使えません。設定を保存し直してください</source>
        <translation>The last save of these settings was cut short, so they cannot be used. Save the settings again</translation>
    </message>
    <message>
        <source>通常のファイルではないため、追加しません</source>
        <translation>It is not a regular file, so nothing is added to it</translation>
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
    <message>
        <source>DROPOTHERS=1: HonbunSep が空のため、どの行もメールの始まりになり、ヘッダの終わりがわかりません。HonbunSep を指定するか、--mbox か --eml を使ってください</source>
        <translation>DROPOTHERS=1: HonbunSep is empty, so every line begins a mail and no header end can be told; set HonbunSep, or use --mbox or --eml</translation>
    </message>
    <message>
        <source>DROPOTHERS=1 には、ヘッダの終わりを知るために BODYATEMPTY=1、またはセパレータのある HonbunFLAG=1 が要ります</source>
        <translation>DROPOTHERS=1 needs BODYATEMPTY=1, or HonbunFLAG=1 with a separator, to tell where a header ends</translation>
    </message>
</context>
</TS>
