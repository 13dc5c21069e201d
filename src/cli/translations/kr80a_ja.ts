<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>help</name>
    <message>
        <source>kr80a reads the memory card of a KR80/KR80A level meter exactly as the viewer does.
Messages of the card scan go to standard error. Exit status: 0 done, 1 failed,
2 a wrong call. A -- ends the options: kr80a tree -- -card- names the folder -card-.
</source>
        <translation>kr80a はレベルメータ KR80/KR80A のメモリカードをビューアと同じように読みます。
カード読み込みのメッセージは標準エラー出力に出ます。終了コード: 0 完了、1 失敗、
2 呼び出しの誤り。-- でオプションが終わります: kr80a tree -- -card- はフォルダ -card- を指します。
</translation>
    </message>
    <message>
        <source>one JSON document with every item, its row or channel rows, and
the scan&apos;s messages</source>
        <translation>すべての項目とその行またはチャンネル行、読み込みのメッセージを
一つの JSON 文書で出力します</translation>
    </message>
    <message>
        <source>Prints the navigation tree of the card at DATA_ROOT, one item a line with its id.
</source>
        <translation>DATA_ROOT のカードのツリーを、一項目一行、ID 付きで出力します。
</translation>
    </message>
    <message>
        <source>comma-separated left, right, up, down, enter, each optionally
shift+; plain up and down move through the tree as the viewer&apos;s
do, with every folder unfolded</source>
        <translation>カンマ区切りの left, right, up, down, enter (それぞれ shift+ を付けられます。
shift のない up と down はビューアーと同じようにツリーを移動します。
フォルダーはすべて開いたものとして扱います)</translation>
    </message>
    <message>
        <source>{&quot;screenId&quot;, &quot;labels&quot;, &quot;fields&quot;} of the shown screen instead</source>
        <translation>表示中の画面の {&quot;screenId&quot;, &quot;labels&quot;, &quot;fields&quot;} を代わりに出力します</translation>
    </message>
    <message>
        <source>writes the 320 x 240 screen with its frame to FILE (.png or .bmp)</source>
        <translation>枠付きの 320 x 240 の画面を FILE (.png または .bmp) に書き込みます</translation>
    </message>
    <message>
        <source>Selects item ID as the viewer does, draws it, then presses the panel keys of LIST.
Prints the four labels around the screen (system label, record number, record
count, data name), one a line.
</source>
        <translation>ビューアと同じように項目 ID を選んで描き、LIST のパネルキーを押します。
画面まわりの四つのラベル (システム表示、データ番号、データ件数、データ名) を
一行ずつ出力します。
</translation>
    </message>
    <message>
        <source>png (the default) or bmp</source>
        <translation>png (既定) または bmp</translation>
    </message>
    <message>
        <source>writes into an OUTDIR that is not empty, replacing files of the same names</source>
        <translation>空でない OUTDIR にも書き込み、同じ名前のファイルを置き換えます</translation>
    </message>
    <message>
        <source>no progress line</source>
        <translation>進捗行を表示しません</translation>
    </message>
    <message>
        <source>Writes every record of the card as a picture of its screen, as show -o draws it,
to OUTDIR/&lt;measurement folder&gt;/&lt;kind&gt;/&lt;number&gt;_&lt;data name&gt;.&lt;png|bmp&gt;.
A multi-channel record is drawn as it first appears. Records are drawn on all cores;
each file is written whole or not at all.
</source>
        <translation>カードのすべてのデータを、show -o と同じ画面の画像として
OUTDIR/&lt;測定フォルダ&gt;/&lt;種類&gt;/&lt;番号&gt;_&lt;データ名&gt;.&lt;png|bmp&gt; に書き込みます。
多チャンネルデータは最初に表示される状態で描きます。描画は全コアで行い、
各ファイルは完全に書かれるか、まったく書かれないかのどちらかです。
</translation>
    </message>
    <message>
        <source>the PDF file to write</source>
        <translation>書き込む PDF ファイル</translation>
    </message>
    <message>
        <source>only measurement folder NAME (may be given more than once)</source>
        <translation>測定フォルダ NAME だけ (複数回指定できます)</translation>
    </message>
    <message>
        <source>the cover&apos;s 件名 (subject)</source>
        <translation>表紙の件名</translation>
    </message>
    <message>
        <source>the cover&apos;s 顧客名 (customer)</source>
        <translation>表紙の顧客名</translation>
    </message>
    <message>
        <source>the cover&apos;s 現場名 (site)</source>
        <translation>表紙の現場名</translation>
    </message>
    <message>
        <source>the cover&apos;s 作業者 (worker)</source>
        <translation>表紙の作業者</translation>
    </message>
    <message>
        <source>the cover&apos;s 測定日 (date of measurement); otherwise the days
on which the card&apos;s values files were written</source>
        <translation>表紙の測定日 (省略時はカードの測定値ファイルが
書き込まれた日)</translation>
    </message>
    <message>
        <source>the cover&apos;s 測定器 (instrument)</source>
        <translation>表紙の測定器</translation>
    </message>
    <message>
        <source>writes the table to FILE.csv (UTF-8 with a byte order mark, for
spreadsheet programs) instead of standard output (UTF-8 without it)</source>
        <translation>表を標準出力 (BOM なしの UTF-8) の代わりに FILE.csv (表計算ソフト向けに
BOM 付きの UTF-8) に書き込みます</translation>
    </message>
    <message>
        <source>one JSON document: the failing records, and the counts of
each folder and of all</source>
        <translation>JSON の文書ひとつ: 不合格の記録と、フォルダごとと全体の件数</translation>
    </message>
    <message>
        <source>Judges every record against a limit profile. Prints each failing record on a line
(measurement folder, kind, number, data name, reasons, separated by tabs), then
each folder&apos;s counts and the total. Exit status 0 when no record fails, 3 when
some record fails, 1 on an error, 2 on a wrong call.
</source>
        <translation>すべての記録を判定基準のプロファイルで判定します。不合格の記録を 1 行にひとつ
(測定フォルダ、種類、番号、データ名、理由をタブで区切って) 表示し、続けて
フォルダごとの件数と合計を表示します。終了コードは、不合格がなければ 0、
不合格があれば 3、エラーは 1、呼び出しの誤りは 2 です。
</translation>
    </message>
    <message>
        <source>judges with limit profile NAME (the default: 推奨値)</source>
        <translation>判定基準のプロファイル NAME で判定します (既定: 推奨値)</translation>
    </message>
    <message>
        <source>reads the limit profiles from FILE instead of
$XDG_CONFIG_HOME/KR80A_Viewer/limits.txt (when missing: the built-in ones)</source>
        <translation>判定基準を $XDG_CONFIG_HOME/KR80A_Viewer/limits.txt (ないときは組み込みの
プロファイル) の代わりに FILE から読みます</translation>
    </message>
    <message>
        <source>Writes a printable A4 report: a cover with the job&apos;s fields, the card&apos;s folder name,
the date, the limit profiles used, the number of records per verdict, per kind and per
folder and a legend of the notation; a list of the failing records with their reasons;
then one section per measurement folder with every record&apos;s labels, screen picture,
verdict and shown values; last, the profiles used with their limits and sources.
</source>
        <translation>印刷用の A4 報告書を書き込みます: 作業の項目、カードのフォルダ名、作成日、
使った判定基準、判定別・種類別・フォルダ別の件数と表記の凡例を載せた表紙、
不合格のデータとその理由の一覧に続き、測定フォルダごとに各データのラベル、
画面の画像、判定と表示値を載せ、最後に使った判定基準の限度と出典を載せます。
</translation>
    </message>
    <message>
        <source>Writes the summary table as CSV: one line per channel of every record with its
measurement folder, kind, number, count, data name, system label, band, channel
number and name, frequency, and the shown level, C/N, MER and BER, each a plain
number beside a state column (未測定, 範囲超過, 範囲未満, 以上, 以下), then the line&apos;s
verdict, its reasons, the profile that judged it and the limits applied to each value,
and last 補正 (a corrected level), the modulation and the converter.
</source>
        <translation>一覧表を CSV で書き込みます: 各データのチャンネルごとに一行で、測定フォルダ、
種類、番号、件数、データ名、システム表示、バンド、チャンネル番号と名前、周波数、
表示されたレベル、C/N、MER、BER を、それぞれ数値と状態の列
(未測定, 範囲超過, 範囲未満, 以上, 以下) に分けて出力し、続けてその行の判定、
判定理由、判定した判定基準と各値に当てた限度を、最後に補正 (補正されたレベル)、
変調方式、コンバーターを出力します。
</translation>
    </message>
</context>
<context>
    <name>judging</name>
    <message>
        <source>%1: %2 failed / %3 judged (%4)</source>
        <translation>%1: 不合格 %2 件 / 判定 %3 件 (%4)</translation>
    </message>
    <message>
        <source>total: %1 failed / %2 judged (%3 passed, %4 not measured, %5 not judged)</source>
        <translation>合計: 不合格 %1 件 / 判定 %2 件 (合格 %3 件、未測定 %4 件、判定なし %5 件)</translation>
    </message>
    <message>
        <source>level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>or more</source>
        <translation>以上</translation>
    </message>
    <message>
        <source>or less</source>
        <translation>以下</translation>
    </message>
    <message>
        <source>the file is larger than %1 KiB</source>
        <translation>ファイルが大きすぎます (%1 KiB まで)</translation>
    </message>
    <message>
        <source>the line is not UTF-8 text</source>
        <translation>UTF-8 の文字ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a heading, a limit nor a comment</source>
        <translation>「%1」は見出し、限度、注釈のどれでもありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands before the first profile heading [name]</source>
        <translation>「%1」がプロファイルの見出し [名前] より前にあります</translation>
    </message>
    <message>
        <source>the profile has no name</source>
        <translation>プロファイルの名前がありません</translation>
    </message>
    <message>
        <source>profile &quot;%1&quot; is there twice</source>
        <translation>プロファイル「%1」は前にもあります</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;</source>
        <translation>知らない項目「%1」です</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is there twice in this profile</source>
        <translation>「%1」はこのプロファイルに前にもあります</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>「%1」は数ではありません</translation>
    </message>
    <message>
        <source>the BER limit &quot;%1&quot; is not between 0 and 1</source>
        <translation>BER の限度「%1」は 0 から 1 までではありません</translation>
    </message>
    <message>
        <source>the lower limit %2 of %1 is above its upper limit %3</source>
        <translation>%1 の下限 %2 が上限 %3 より大きくなっています</translation>
    </message>
    <message>
        <source>there is no profile</source>
        <translation>プロファイルがひとつもありません</translation>
    </message>
    <message>
        <source>no limit profile named %1; there are: %2</source>
        <translation>判定基準のプロファイル %1 はありません。あるのは %2 です</translation>
    </message>
    <message>
        <source>cannot read the limits file %1: %2</source>
        <translation>判定基準ファイル %1 を読めません: %2</translation>
    </message>
    <message>
        <source>limits file %1, line %2: %3</source>
        <translation>判定基準ファイル %1 の %2 行目: %3</translation>
    </message>
    <message>
        <source>%1%2 is above the upper limit %3 by %4</source>
        <translation>%1%2 が上限 %3 を %4 超えています</translation>
    </message>
    <message>
        <source>%1%2 is below the lower limit %3 by %4</source>
        <translation>%1%2 が下限 %3 を %4 下回っています</translation>
    </message>
    <message>
        <source>%1%2 is over the measuring range, above the upper limit %3</source>
        <translation>%1%2が測定範囲を超え、上限 %3 を超えています</translation>
    </message>
    <message>
        <source>%1%2 is under the measuring range, below the lower limit %3</source>
        <translation>%1%2が測定範囲を下回り、下限 %3 を下回っています</translation>
    </message>
    <message>
        <source>%1%2 is above the upper limit %3 by %4 or more</source>
        <translation>%1%2 が上限 %3 を %4 以上超えています</translation>
    </message>
    <message>
        <source>%1%2 is below the lower limit %3 by %4 or more</source>
        <translation>%1%2 が下限 %3 を %4 以上下回っています</translation>
    </message>
    <message>
        <source>%1%2 may not meet the upper limit %3</source>
        <translation>%1%2 では上限 %3 を満たすか分かりません</translation>
    </message>
    <message>
        <source>%1%2 may not meet the lower limit %3</source>
        <translation>%1%2 では下限 %3 を満たすか分かりません</translation>
    </message>
    <message>
        <source>; </source>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>kr80a</name>
    <message>
        <source>note: %1 was left out: %2</source>
        <translation>注意: %1 は読み込みませんでした: %2</translation>
    </message>
    <message>
        <source>cannot write the output</source>
        <translation>出力を書き込めません</translation>
    </message>
    <message>
        <source>cannot read the data root %1: %2</source>
        <translation>データフォルダ %1 を読めません: %2</translation>
    </message>
    <message>
        <source>%1 exists and is not a folder</source>
        <translation>%1 はフォルダではありません</translation>
    </message>
    <message>
        <source>%1 is not empty; give --force to write into it (files of the same names are replaced)</source>
        <translation>%1 は空ではありません。書き込むには --force を付けてください (同じ名前のファイルは置き換えられます)</translation>
    </message>
    <message>
        <source>%1 lies inside the card %2; choose a folder outside it</source>
        <translation>%1 はカード %2 の中にあります。カードの外のフォルダを選んでください</translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation>%1 を作成できません: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>interrupted: %1 of %2 pictures written, each one whole</source>
        <translation>中断しました: %2 件中 %1 件の画像を書き込みました (どれも完全なファイルです)</translation>
    </message>
    <message>
        <source>%1 lies inside the card %2; choose a place outside it</source>
        <translation>%1 はカード %2 の中にあります。カードの外の場所を選んでください</translation>
    </message>
    <message>
        <source>no measurement folder named %1 on the card</source>
        <translation>カードに測定フォルダ %1 がありません</translation>
    </message>
    <message>
        <source>interrupted; no report written</source>
        <translation>中断しました。報告書は書き込んでいません</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>不明なエラーです</translation>
    </message>
    <message>
        <source>it lies inside the card, which is only ever read</source>
        <translation>カードの中にあります（カードには書き込みません）</translation>
    </message>
    <message>
        <source>the file system is read-only</source>
        <translation>読み取り専用のファイルシステムです</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>ディスクの空き容量が不足しています</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>ディスクの使用量の上限に達しています</translation>
    </message>
    <message>
        <source>access denied</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message>
        <source>no such file or folder</source>
        <translation>ファイルまたはフォルダがありません</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <translation>名前が長すぎます</translation>
    </message>
    <message>
        <source>too many links</source>
        <translation>リンクが多すぎます</translation>
    </message>
    <message>
        <source>input/output error of the device</source>
        <translation>装置の入出力エラーです</translation>
    </message>
    <message>
        <source>a part of the path is not a folder</source>
        <translation>パスの途中がフォルダではありません</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>フォルダです</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>開いているファイルが多すぎます</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>ファイルが大きすぎます</translation>
    </message>
    <message>
        <source>system error %1 (%2)</source>
        <translation>システムのエラー %1</translation>
    </message>
    <message>
        <source>no item %1 in %2</source>
        <translation>%2 に ID %1 の項目はありません</translation>
    </message>
    <message>
        <source>the picture could not be encoded</source>
        <translation>画像を作れませんでした</translation>
    </message>
    <message>
        <source>the report could not be drawn</source>
        <translation>報告書を作れませんでした</translation>
    </message>
    <message>
        <source>it is a link that leads out of the card</source>
        <translation>カードの外を指すリンクのため読み込みませんでした</translation>
    </message>
    <message>
        <source>the count file %1 could not be read</source>
        <translation>記録情報ファイル %1 を読み込めませんでした</translation>
    </message>
    <message>
        <source>the values file %1 could not be read</source>
        <translation>データファイル %1 を読み込めませんでした</translation>
    </message>
    <message>
        <source>there is no count file %1</source>
        <translation>記録情報ファイル %1 がありません</translation>
    </message>
    <message>
        <source>there is no values file %1</source>
        <translation>データファイル %1 がありません</translation>
    </message>
    <message>
        <source>the values file %1 holds no records</source>
        <translation>データファイル %1 にデータがありません</translation>
    </message>
    <message>
        <source>the count file %1 is not of version 1.00</source>
        <translation>記録情報ファイル %1 の版が 1.00 ではありません</translation>
    </message>
    <message>
        <source> (records %1 to %2 were not read)</source>
        <translation>（%1 件目から %2 件目までを読み込みませんでした）</translation>
    </message>
    <message>
        <source>%1 is not the meter&apos;s folder; reading %2 in it</source>
        <translation>%1 は測定器のフォルダではありません。中の %2 を読みます</translation>
    </message>
    <message>
        <source>%1 holds no measurement folder and no KR80A or KR80 folder; name the meter&apos;s folder on the card</source>
        <translation>%1 には測定フォルダも KR80A・KR80 フォルダもありません。カードの測定器のフォルダを指定してください</translation>
    </message>
</context>
<context>
    <name>progress</name>
    <message>
        <source>%1 records/s</source>
        <translation>%1 件/秒</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>残り %1</translation>
    </message>
</context>
<context>
    <name>usage</name>
    <message>
        <source>%1 is given more than once</source>
        <translation>%1 が二度以上指定されています</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 がありません</translation>
    </message>
    <message>
        <source>%1 needs a value that is not empty</source>
        <translation>%1 には空でない値が必要です</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>余分な引数 %1 があります</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>%1 は不明なオプションです</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 は値を取りません</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 には値が必要です</translation>
    </message>
    <message>
        <source>%1 is not a picture format: png or bmp</source>
        <translation>%1 は画像形式ではありません (png か bmp)</translation>
    </message>
    <message>
        <source>%1 is not an item id</source>
        <translation>%1 は項目の番号ではありません</translation>
    </message>
    <message>
        <source>%1 is not a list of panel keys</source>
        <translation>%1 はパネルキーの並びではありません</translation>
    </message>
    <message>
        <source>%1 does not end in .png or .bmp</source>
        <translation>%1 の末尾が .png でも .bmp でもありません</translation>
    </message>
</context>
</TS>
