<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>GALOP: bet on seven-horse races and watch them gallop.</source>
        <translation>GALOP: 7 頭立てのレースに賭けて、走りを見届けよう。</translation>
    </message>
    <message>
        <source>Play the game that follows from &lt;S&gt;, a whole number from 0 to 18446744073709551615: the same seed and the same stakes give the same race cards and races.</source>
        <translation>&lt;S&gt;（0 から 18446744073709551615 までの整数）から決まるゲームを遊ぶ。同じシードと同じ賭け方なら、同じレースカードと同じレースになる。</translation>
    </message>
    <message>
        <source>Start with the sound off, for this game only.</source>
        <translation>このゲームだけ、サウンドを切って始める。</translation>
    </message>
    <message>
        <source>the windowing system plug-in, e.g. xcb, wayland, offscreen</source>
        <translation>ウィンドウシステムのプラグイン（例: xcb、wayland、offscreen）</translation>
    </message>
    <message>
        <source>where to look for windowing system plug-ins</source>
        <translation>ウィンドウシステムのプラグインを探す場所</translation>
    </message>
    <message>
        <source>the platform theme</source>
        <translation>プラットフォームのテーマ</translation>
    </message>
    <message>
        <source>an extra input plug-in to load</source>
        <translation>追加で読み込む入力プラグイン</translation>
    </message>
    <message>
        <source>the X11 display to use</source>
        <translation>使う X11 ディスプレイ</translation>
    </message>
    <message>
        <source>the main window&apos;s geometry</source>
        <translation>メインウィンドウの位置と大きさ</translation>
    </message>
    <message>
        <source>the windows&apos; icon</source>
        <translation>ウィンドウのアイコン</translation>
    </message>
    <message>
        <source>the first window&apos;s title</source>
        <translation>最初のウィンドウのタイトル</translation>
    </message>
    <message>
        <source>the widget style, e.g. fusion</source>
        <translation>ウィジェットのスタイル（例: fusion）</translation>
    </message>
    <message>
        <source>a style sheet for the widgets</source>
        <translation>ウィジェットのスタイルシート</translation>
    </message>
    <message>
        <source>the session to restore</source>
        <translation>復元するセッション</translation>
    </message>
    <message>
        <source>lay the windows out right to left</source>
        <translation>ウィンドウを右から左に配置する</translation>
    </message>
    <message>
        <source>print how many widgets were left at the end</source>
        <translation>終了時に残ったウィジェットの数を表示する</translation>
    </message>
    <message>
        <source>Qt options:</source>
        <translation>Qt のオプション:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>コマンドラインオプションのヘルプを表示する。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt 固有のオプションを含むヘルプを表示する。</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>予期しない引数 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--seed is given more than once; give one seed</source>
        <translation>--seed が 2 回以上指定されています。シードは 1 つだけ指定してください</translation>
    </message>
    <message>
        <source>the seed must be a whole number from 0 to 18446744073709551615, not &apos;%1&apos;</source>
        <translation>シードは 0 から 18446744073709551615 までの整数で指定してください（&apos;%1&apos; ではなく）</translation>
    </message>
    <message>
        <source>galop: cannot open a display; set DISPLAY or WAYLAND_DISPLAY, or use -platform offscreen</source>
        <translation>galop: ディスプレイを開けません。DISPLAY か WAYLAND_DISPLAY を設定するか、-platform offscreen を使ってください</translation>
    </message>
</context>
<context>
    <name>galop::BettingPanel</name>
    <message>
        <source>Race %1 start</source>
        <translation>第 %1 レース&#x3000;スタート</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>レースをやめる</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1。%2</translation>
    </message>
    <message>
        <source>Bet on horse %1 to win</source>
        <translation>%1 番の単勝に賭ける</translation>
    </message>
    <message>
        <source>Odds for horse %1 to win</source>
        <translation>%1 番の単勝のオッズ</translation>
    </message>
    <message>
        <source>Bet on pair %1</source>
        <translation>連勝 %1 に賭ける</translation>
    </message>
    <message>
        <source>Odds for pair %1</source>
        <translation>連勝 %1 のオッズ</translation>
    </message>
    <message>
        <source>Reset all stakes</source>
        <translation>賭け金をすべて戻す</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>クレジット</translation>
    </message>
    <message>
        <source>No stake</source>
        <translation>賭け金なし</translation>
    </message>
    <message>
        <source>Stake %1</source>
        <translation>賭け金 %1</translation>
    </message>
    <message>
        <source>Start race %1</source>
        <translation>第 %1 レースをスタート</translation>
    </message>
    <message>
        <source>Start race</source>
        <translation>レースをスタート</translation>
    </message>
    <message>
        <source>odds %1, pays %2 per credit</source>
        <translation>オッズ %1、1 クレジットにつき %2 の払い戻し</translation>
    </message>
    <message>
        <source>Credit %1</source>
        <translation>クレジット %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>no stake</source>
        <translation>賭け金なし</translation>
    </message>
    <message>
        <source>stake %1</source>
        <translation>賭け金 %1</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1：%2、%3</translation>
    </message>
    <message>
        <source>%1 is the most on one bet</source>
        <translation>1 つの賭けは %1 まで</translation>
    </message>
    <message>
        <source>Not enough credit</source>
        <translation>クレジットが足りません</translation>
    </message>
</context>
<context>
    <name>galop::CardOddsModel</name>
    <message>
        <source>Win %1</source>
        <translation>単勝 %1</translation>
    </message>
    <message>
        <source>Pair %1-%2</source>
        <translation>連勝 %1-%2</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>賭け</translation>
    </message>
    <message>
        <source>Odds</source>
        <translation>オッズ</translation>
    </message>
    <message>
        <source>Pays</source>
        <translation>配当</translation>
    </message>
    <message>
        <source>True chance</source>
        <translation>真の確率</translation>
    </message>
    <message>
        <source>Return per 10</source>
        <translation>10 あたりの払戻</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値打ち</translation>
    </message>
    <message>
        <source>The bet</source>
        <translation>賭けの種類</translation>
    </message>
    <message>
        <source>The odds printed on the panel</source>
        <translation>パネルに表示されたオッズ</translation>
    </message>
    <message>
        <source>Credits paid per credit staked when the bet comes in</source>
        <translation>当たったとき、賭けたクレジット 1 につき支払われるクレジット</translation>
    </message>
    <message>
        <source>Share of races in which the bet comes in</source>
        <translation>その賭けが当たるレースの割合</translation>
    </message>
    <message>
        <source>Credits returned on average per 10 staked; above 10 the bet is worth more than it costs</source>
        <translation>10 賭けたときに平均で戻るクレジット。10 を超える賭けは賭け金以上の値打ちがある</translation>
    </message>
    <message>
        <source>Bets worth more than they cost</source>
        <translation>賭け金以上の値打ちがある賭け</translation>
    </message>
    <message>
        <source>Worth it</source>
        <translation>買い</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1 — worth more than it costs</source>
        <translation>%1 — 賭け金以上の値打ちあり</translation>
    </message>
    <message>
        <source>Not worth it</source>
        <translation>見送り</translation>
    </message>
</context>
<context>
    <name>galop::CardOddsWindow</name>
    <message>
        <source>GALOP — This card&apos;s odds</source>
        <translation>GALOP — このカードのオッズ</translation>
    </message>
    <message>
        <source>This card&apos;s odds</source>
        <translation>このカードのオッズ</translation>
    </message>
    <message>
        <source>The bets of the card on the panel with their true chance and return per 10 staked. Bets returning more than 10 per 10 are worth more than they cost.</source>
        <translation>パネルのカードの賭けと、その真の確率、10 賭けたときの払戻。10 あたり 10 を超えて戻る賭けは、賭け金以上の値打ちがあります。</translation>
    </message>
    <message>
        <source>Bets of this card</source>
        <translation>このカードの賭け</translation>
    </message>
    <message>
        <source>State of the figures</source>
        <translation>数値の状態</translation>
    </message>
    <message>
        <source>True odds are switched off; only the card&apos;s own odds are shown.</source>
        <translation>真のオッズは切ってあります。カードのオッズだけを表示します。</translation>
    </message>
    <message>
        <source>Bets in bold green return more than they cost.</source>
        <translation>太字の緑の賭けは、賭け金より多く戻ります。</translation>
    </message>
    <message>
        <source>Every chance is computed from the rules, not counted from races.</source>
        <translation>どの確率もレースを数えたものではなく、ルールから計算したもの。</translation>
    </message>
</context>
<context>
    <name>galop::FirstStartHint</name>
    <message>
        <source>GALOP — Tip</source>
        <translation>GALOP — ヒント</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>わかった</translation>
    </message>
    <message>
        <source>Click a white box under a bet, or Tab to it and press Space, to stake %1 on it. Right-click or press the Menu key for the menu; F1 opens the help.</source>
        <translation>賭けの下の白い枠をクリックするか、Tab キーで選んでスペースキーを押すと、その賭けに %1 賭けます。右クリックかメニューキーでメニューが、F1 キーでヘルプが開きます。</translation>
    </message>
</context>
<context>
    <name>galop::GameActions</name>
    <message>
        <source>&amp;New game</source>
        <translation>新しいゲーム(&amp;N)</translation>
    </message>
    <message>
        <source>Start again with %1 credits and race 1</source>
        <translation>クレジット %1、第 1 レースからやり直す</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>End the game</source>
        <translation>ゲームを終える</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>サウンド(&amp;S)</translation>
    </message>
    <message>
        <source>Turn the fanfare and the hoof-beats on or off</source>
        <translation>ファンファーレと蹄の音を入れる・切る</translation>
    </message>
    <message>
        <source>Show &amp;true odds</source>
        <translation>真のオッズを表示(&amp;T)</translation>
    </message>
    <message>
        <source>Show each bet&apos;s real chance and return in its tooltip</source>
        <translation>各賭けの真の確率と払戻をツールチップに表示する</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>自動(&amp;A)</translation>
    </message>
    <message>
        <source>The desktop&apos;s language: Japanese on a Japanese desktop, English on any other</source>
        <translation>デスクトップの言語に従う：日本語のデスクトップなら日本語、それ以外は英語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>&amp;How to play</source>
        <translation>遊び方(&amp;H)</translation>
    </message>
    <message>
        <source>Read how the game is played</source>
        <translation>ゲームの遊び方を読む</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>キーボードショートカット(&amp;K)</translation>
    </message>
    <message>
        <source>List every key of the game</source>
        <translation>ゲームで使うキーの一覧</translation>
    </message>
    <message>
        <source>&amp;About GALOP</source>
        <translation>GALOP について(&amp;A)</translation>
    </message>
    <message>
        <source>Version, licence and fonts of the game</source>
        <translation>ゲームのバージョン、ライセンス、フォント</translation>
    </message>
    <message>
        <source>Open the menu</source>
        <translation>メニューを開く</translation>
    </message>
    <message>
        <source>Open the game&apos;s menu</source>
        <translation>ゲームのメニューを開く</translation>
    </message>
    <message>
        <source>GALOP menu</source>
        <translation>GALOP メニュー</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>ゲーム(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>設定(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>S&amp;tatistics</source>
        <translation>成績(&amp;T)</translation>
    </message>
    <message>
        <source>Every race kept, how the bets did against their true odds</source>
        <translation>これまでの全レースと、賭けが真のオッズに比べてどうだったか</translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation>Ctrl+H</translation>
    </message>
    <message>
        <source>This card&apos;s &amp;odds</source>
        <translation>このカードのオッズ(&amp;O)</translation>
    </message>
    <message>
        <source>List the 28 bets of this card with their true chance and return</source>
        <translation>このレースの 28 通りの賭けを、真の確率と払戻とともに一覧にする</translation>
    </message>
    <message>
        <source>&amp;Replay last race</source>
        <translation>前のレースを再生(&amp;R)</translation>
    </message>
    <message>
        <source>Watch the last race again; no money moves</source>
        <translation>前のレースをもう一度見る（クレジットは動きません）</translation>
    </message>
</context>
<context>
    <name>galop::GameShell</name>
    <message>
        <source>How to play GALOP</source>
        <translation>GALOP の遊び方</translation>
    </message>
    <message>
        <source>GALOP keyboard shortcuts</source>
        <translation>GALOP のキーボードショートカット</translation>
    </message>
    <message>
        <source>About GALOP</source>
        <translation>GALOP について</translation>
    </message>
    <message>
        <source>GALOP — replay of race %1</source>
        <translation>GALOP — 第 %1 レースの再生</translation>
    </message>
</context>
<context>
    <name>galop::HelpTexts</name>
    <message>
        <source> or </source>
        <translation> または </translation>
    </message>
    <message>
        <source>Open the menu (or right-click anywhere)</source>
        <translation>メニューを開く（どこでも右クリックでも開く）</translation>
    </message>
    <message>
        <source>Close the statistics, this card&apos;s odds or a help window</source>
        <translation>成績、このカードのオッズ、ヘルプのウィンドウを閉じる</translation>
    </message>
    <message>
        <source>Close any window but the two screens</source>
        <translation>投票パネルとレース画面のほかのウィンドウを閉じる</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab、Shift+Tab</translation>
    </message>
    <message>
        <source>Move through the bet buttons (from pair 6-7 back to win 1), then start, quit and RESET</source>
        <translation>投票ボタンを移動（連勝 6-7 から単勝 1 へ）、そのあとスタート、レースをやめる、RESET</translation>
    </message>
    <message>
        <source>Space or Enter</source>
        <translation>Space または Enter</translation>
    </message>
    <message>
        <source>Press the focused button</source>
        <translation>選んでいるボタンを押す</translation>
    </message>
    <message>
        <source>Anywhere</source>
        <translation>どこでも</translation>
    </message>
    <message>
        <source>On the betting panel</source>
        <translation>投票パネルで</translation>
    </message>
    <message>
        <source>In the other windows</source>
        <translation>ほかのウィンドウで</translation>
    </message>
    <message>
        <source>A horse-race betting game: seven horses, win and pair bets.</source>
        <translation>競馬の賭けゲーム：7 頭の馬、単勝と連勝。</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>ライセンス</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>The betting panel is set in IPA PGothic, under the IPA Font License Agreement v1.0 (Debian package fonts-ipafont-gothic). The places and banners of the race screen are drawn from pictures made with IPA PMincho, under the same licence. Where IPA PGothic is missing, another Japanese sans-serif face of the system stands in, under its own licence.</source>
        <translation>投票パネルの文字は IPA P ゴシックで、IPA フォントライセンス v1.0 のもとで使っています（Debian パッケージ fonts-ipafont-gothic）。レース画面の着順と表示は、同じライセンスの IPA P 明朝で作った画像から描いています。IPA P ゴシックがないときは、システムにある別の日本語ゴシック体が、そのフォント自身のライセンスのもとで代わりに使われます。</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>問題の報告</translation>
    </message>
    <message>
        <source>How to report a problem is told in the README that comes with the game (on Debian, in /usr/share/doc/galop).</source>
        <translation>問題の報告のしかたは、ゲームに付いている README に書いてあります（Debian では /usr/share/doc/galop にあります）。</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>使える場所</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>What they do</source>
        <translation>働き</translation>
    </message>
</context>
<context>
    <name>galop::HistoryNoticeWords</name>
    <message>
        <source>another program holds the file locked</source>
        <translation>ほかのプログラムがファイルをロックしています</translation>
    </message>
    <message>
        <source>the disk is full; free some space</source>
        <translation>ディスクがいっぱいです。空きを作ってください</translation>
    </message>
    <message>
        <source>the game may not read or write the file or its folder; make them readable and writable by you</source>
        <translation>ゲームがファイルまたはそのフォルダーを読み書きできません。あなたが読み書きできるようにしてください</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>ファイルが壊れています</translation>
    </message>
    <message>
        <source>the file holds a table the game did not expect; move the file elsewhere and a new history starts</source>
        <translation>ファイルにゲームの知らない表があります。ファイルをほかの場所に移すと、新しい記録が始まります</translation>
    </message>
    <message>
        <source>the file could not be used as a history</source>
        <translation>ファイルを記録として使えませんでした</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>The race history was damaged or not a database. It was kept as %1 and a new history has started.</source>
        <translation>レースの記録が壊れているか、データベースではありませんでした。%1 として残し、新しい記録を始めました。</translation>
    </message>
    <message>
        <source>The race history %1 is damaged and could not be moved aside; this game keeps no history. Free the file and start again.</source>
        <translation>レースの記録 %1 は壊れていて、別の名前で残すこともできませんでした。このゲームは記録を残しません。ファイルを使える状態にして、もう一度始めてください。</translation>
    </message>
    <message>
        <source>The race history %1 was written by a newer GALOP; it is left as it is and this game keeps no history. Run the newer GALOP to use it.</source>
        <translation>レースの記録 %1 は新しい版の GALOP で書かれています。そのままにして、このゲームは記録を残しません。使うには新しい版の GALOP を起動してください。</translation>
    </message>
    <message>
        <source>%1 is another program&apos;s database, not a race history; it is left as it is and this game keeps no history. Move it elsewhere to keep your races.</source>
        <translation>%1 はほかのプログラムのデータベースで、レースの記録ではありません。そのままにして、このゲームは記録を残しません。レースを残すには、このファイルをほかの場所に移してください。</translation>
    </message>
    <message>
        <source>Races cannot be added to the race history %1 for now: %2. The game plays on and keeps them until the file takes them.</source>
        <translation>今はレースの記録 %1 にレースを加えられません：%2。ゲームは続き、ファイルに書けるようになるまでレースを預かります。</translation>
    </message>
    <message numerus="yes">
        <source>The race history %1 takes races again: %n race(s) caught up.</source>
        <translation>
            <numerusform>レースの記録 %1 にまた書けるようになりました。預かっていた %n レースを書きました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n race(s) could not be added to the race history %1 before the game ended: %2.</source>
        <translation>
            <numerusform>ゲームの終わりまでに %n レースをレースの記録 %1 に加えられませんでした：%2。</numerusform>
        </translation>
    </message>
    <message>
        <source>The race history %1 cannot be kept: %2. The game plays on without one.</source>
        <translation>レースの記録 %1 を残せません：%2。記録なしでゲームを続けます。</translation>
    </message>
    <message numerus="yes">
        <source>%n race(s) are still to be added to the race history %1. The game ends in a few seconds, once they are in or kept aside for the next start.</source>
        <translation>
            <numerusform>%n レースがまだレースの記録 %1 に加えられていません。書き終えるか、次の起動のために取っておいたら、数秒でゲームを終えます。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n race(s) could not be added to the race history before the game ended: %1. They are kept in %2 and added at the next start.</source>
        <translation>
            <numerusform>ゲームの終わりまでに %n レースをレースの記録に加えられませんでした：%1。%2 に取っておき、次の起動で加えます。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n race(s) kept aside at the last game&apos;s end are now in the race history %1.</source>
        <translation>
            <numerusform>前のゲームの終わりに取っておいた %n レースをレースの記録 %1 に加えました。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not a list of races this game wrote; it is left where it is. Move it elsewhere to be rid of this message.</source>
        <translation>%1 はこのゲームが書いたレースの一覧ではありません。そのままにしておきます。このお知らせを消すには、別の場所へ移してください。</translation>
    </message>
</context>
<context>
    <name>galop::NewGameDialogs</name>
    <message>
        <source>New game</source>
        <translation>新しいゲーム</translation>
    </message>
    <message>
        <source>Start a new game with %1 credits?</source>
        <translation>クレジット %1 で新しいゲームを始めますか？</translation>
    </message>
    <message>
        <source>Your credit and the stakes on this card will be lost.</source>
        <translation>今のクレジットと、このカードの賭け金はなくなります。</translation>
    </message>
    <message>
        <source>&amp;New game</source>
        <translation>新しいゲーム(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Keep playing</source>
        <translation>続ける(&amp;K)</translation>
    </message>
    <message>
        <source>Your credit is gone. Start a new game with %1 credits?</source>
        <translation>クレジットがなくなりました。クレジット %1 で新しいゲームを始めますか？</translation>
    </message>
    <message>
        <source>N&amp;ot now</source>
        <translation>今はしない(&amp;O)</translation>
    </message>
</context>
<context>
    <name>galop::RaceCommentary</name>
    <message>
        <source>Race %1: the fanfare</source>
        <translation>第 %1 レース：ファンファーレ</translation>
    </message>
    <message>
        <source>Race %1: they&apos;re off</source>
        <translation>第 %1 レース：スタート</translation>
    </message>
    <message>
        <source>Horse %1 leads, then %2 and %3</source>
        <translation>先頭は %1 番、続いて %2 番、%3 番</translation>
    </message>
    <message>
        <source>Finish: horse %1 first, %2 second, %3 third; paid %4, credit %5</source>
        <translation>ゴール：1 着 %1 番、2 着 %2 番、3 着 %3 番。払い戻し %4、クレジット %5</translation>
    </message>
    <message>
        <source>Finish: horse %1 first, %2 second, %3 third; nothing paid, credit %4</source>
        <translation>ゴール：1 着 %1 番、2 着 %2 番、3 着 %3 番。払い戻しなし、クレジット %4</translation>
    </message>
</context>
<context>
    <name>galop::RaceScreen</name>
    <message>
        <source>Race</source>
        <translation>レース</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>You win</source>
        <translation>あなたの勝ち</translation>
    </message>
    <message>
        <source>You lose</source>
        <translation>あなたの負け</translation>
    </message>
</context>
<context>
    <name>galop::StatisticsWindow</name>
    <message>
        <source>When</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>レース</translation>
    </message>
    <message>
        <source>Staked</source>
        <translation>賭け金</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>払戻</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1着</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2着</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>クレジット</translation>
    </message>
    <message>
        <source>GALOP — Statistics</source>
        <translation>GALOP — 成績</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>成績</translation>
    </message>
    <message>
        <source>Export the history</source>
        <translation>履歴の書き出し</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>Figures for this game and all games</source>
        <translation>このゲームと全ゲームの成績</translation>
    </message>
    <message>
        <source>This game</source>
        <translation>このゲーム</translation>
    </message>
    <message>
        <source>All games</source>
        <translation>全ゲーム</translation>
    </message>
    <message>
        <source>Hit rate and return by printed odds, all games</source>
        <translation>表示オッズ別の的中率と回収（全ゲーム）</translation>
    </message>
    <message>
        <source>Odds</source>
        <translation>オッズ</translation>
    </message>
    <message>
        <source>Hit rate</source>
        <translation>的中率</translation>
    </message>
    <message>
        <source>Return per 10</source>
        <translation>10 あたりの払戻</translation>
    </message>
    <message>
        <source>Luck against the true odds</source>
        <translation>真のオッズに対する運</translation>
    </message>
    <message>
        <source>Credit over this game&apos;s races</source>
        <translation>このゲームのレースごとのクレジット</translation>
    </message>
    <message>
        <source>Paid against expected, all games</source>
        <translation>払戻と期待値（全ゲーム）</translation>
    </message>
    <message>
        <source>Credit over this game&apos;s races: none yet</source>
        <translation>このゲームのレースごとのクレジット：まだレースはありません</translation>
    </message>
    <message>
        <source>Paid against expected: no stakes with true odds yet</source>
        <translation>払戻と期待値：真のオッズのある賭けはまだありません</translation>
    </message>
    <message>
        <source>Races played, newest first</source>
        <translation>走ったレース（新しい順）</translation>
    </message>
    <message>
        <source>&amp;Replay</source>
        <translation>再生(&amp;R)</translation>
    </message>
    <message>
        <source>Replay the chosen race</source>
        <translation>選んだレースを再生</translation>
    </message>
    <message>
        <source>&amp;Export CSV…</source>
        <translation>CSV 書き出し(&amp;E)…</translation>
    </message>
    <message>
        <source>Export the history as CSV</source>
        <translation>履歴を CSV で書き出す</translation>
    </message>
    <message>
        <source>Clear statistics</source>
        <translation>成績を消去</translation>
    </message>
    <message>
        <source>No history is kept in this run.</source>
        <translation>今回のプレイでは履歴を残しません。</translation>
    </message>
    <message>
        <source>Races</source>
        <translation>レース数</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>収支</translation>
    </message>
    <message>
        <source>Best credit</source>
        <translation>最高クレジット</translation>
    </message>
    <message>
        <source>Longest run of races with a payout</source>
        <translation>払戻のあったレースの最長連続</translation>
    </message>
    <message>
        <source>Win bets: hit rate</source>
        <translation>単勝: 的中率</translation>
    </message>
    <message>
        <source>Win bets: return per 10</source>
        <translation>単勝: 10 あたりの払戻</translation>
    </message>
    <message>
        <source>Pair bets: hit rate</source>
        <translation>連勝: 的中率</translation>
    </message>
    <message>
        <source>Pair bets: return per 10</source>
        <translation>連勝: 10 あたりの払戻</translation>
    </message>
    <message>
        <source>Expected by the true odds</source>
        <translation>真のオッズによる期待値</translation>
    </message>
    <message>
        <source>Paid on those stakes</source>
        <translation>その賭けへの払戻</translation>
    </message>
    <message>
        <source>This game: %1
All games: %2</source>
        <translation>このゲーム: %1
全ゲーム: %2</translation>
    </message>
    <message>
        <source>The history could not be cleared.</source>
        <translation>履歴を消去できませんでした。</translation>
    </message>
    <message>
        <source>Exported to %1.</source>
        <translation>%1 に書き出しました。</translation>
    </message>
    <message>
        <source>Could not write %1; choose another place.</source>
        <translation>%1 に書き込めません。別の場所を選んでください。</translation>
    </message>
    <message>
        <source>Clear all statistics</source>
        <translation>成績をすべて消去</translation>
    </message>
    <message>
        <source>Bets placed</source>
        <translation>賭けた回数</translation>
    </message>
    <message>
        <source>&amp;Clear all statistics…</source>
        <translation>成績をすべて消去(&amp;C)…</translation>
    </message>
    <message>
        <source>Difference (usual range)</source>
        <translation>差（ふつうの範囲）</translation>
    </message>
    <message>
        <source>%1 (usual range ±%2)</source>
        <translation>%1（ふつうの範囲 ±%2）</translation>
    </message>
    <message>
        <source>Race of this game</source>
        <translation>このゲームのレース</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>クレジット</translation>
    </message>
    <message>
        <source>Race, all games</source>
        <translation>レース（すべてのゲーム）</translation>
    </message>
    <message>
        <source>Clear all statistics? Every race kept so far, of this game and all others, will be deleted. This cannot be undone.</source>
        <translation>成績をすべて消去しますか？ このゲームも他のゲームも、これまでに残したレースがすべて削除されます。元には戻せません。</translation>
    </message>
    <message>
        <source>No stakes with true odds yet: nothing to compare.</source>
        <translation>真のオッズのある賭けはまだありません。比べるものがありません。</translation>
    </message>
    <message>
        <source>Lucky: paid %1 against %2 expected, a difference of %3 (usual range ±%4). More than chance alone would usually give.</source>
        <translation>ついている：期待値 %2 に対して払戻 %1、差は %3（ふつうの範囲 ±%4）。運だけでふつう得られるより多い。</translation>
    </message>
    <message>
        <source>Unlucky: paid %1 against %2 expected, a difference of %3 (usual range ±%4). Less than chance alone would usually give.</source>
        <translation>ついていない：期待値 %2 に対して払戻 %1、差は %3（ふつうの範囲 ±%4）。運だけでふつう得られるより少ない。</translation>
    </message>
    <message>
        <source>About as expected: paid %1 against %2 expected, a difference of %3 (usual range ±%4). Within what chance alone gives.</source>
        <translation>ほぼ期待どおり：期待値 %2 に対して払戻 %1、差は %3（ふつうの範囲 ±%4）。運だけで起こる範囲内。</translation>
    </message>
    <message>
        <source>Credit over %1 race(s): from %2 to %3, highest %4</source>
        <translation>%1 レースのクレジット：%2 から %3 へ、最高 %4</translation>
    </message>
    <message>
        <source>Over %1 race(s): paid %2 against %3 expected</source>
        <translation>%1 レースで：期待値 %3 に対して払い戻し %2</translation>
    </message>
</context>
<context>
    <name>galop::TrueOddsWords</name>
    <message>
        <source>computing…</source>
        <translation>計算中…</translation>
    </message>
    <message>
        <source>true odds not available for this card</source>
        <translation>このカードの真のオッズは出せません</translation>
    </message>
    <message>
        <source>Win %1 — finishes first in %2 of races; pays %3 per credit; returns %4 per 10 staked</source>
        <translation>単勝 %1 — %2 のレースで 1 着。1 賭けるごとに %3 の払戻。10 賭けると平均 %4 戻る</translation>
    </message>
    <message>
        <source>Pair %1-%2 — comes in in %3 of races; returns %4 per 10 staked</source>
        <translation>連勝 %1-%2 — %3 のレースで的中。10 賭けると平均 %4 戻る</translation>
    </message>
</context>
</TS>
